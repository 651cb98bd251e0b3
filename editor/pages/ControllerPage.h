// Choosing the MIDI controller and teaching its knobs and preset buttons their numbers.
//
// The mapping belongs to the whole process. Teaching sets its learn target; the MIDI thread then hands over the next
// number it hears in place of acting on it, and the poll completes the lesson.
#pragma once

#include "editor/Navigation.h"

namespace editor {

class ControllerPage {
public:
    /// The menu's ids start here, so that it can be part of the Settings menu.
    static constexpr int kFirstMenuId = 2990;

    ControllerPage(Context context, Navigation& navigation);

    MenuItem controllerMenu() const;
    void pickController(int id);
    void mapKnobs(bool on);

    /// A click on a knob starts teaching it; a second one, or one beside the knobs, ends that.
    void teachKnob(std::optional<int> knob);
    /// For a preset button the second click also takes its number away.
    void teachButton(int button);
    /// Offers to give a knob its factory number back.
    void knobMenu(int knob, Point at);
    /// Cancels a lesson that this editor began. Left waiting, it would swallow every controller in every instance.
    void endOwnTeach();

    /// While the page is shown. True when it must be drawn again.
    bool poll();
    /// A knob was just moved on the controller.
    bool flashing() const { return flashSince.has_value(); }

private:
    bool toggleTarget(int target);
    bool followMoves();

    Context context;
    Navigation& navigation;
    int knobMoves = 0;
    std::optional<int> flashSince;
};

} // namespace editor
