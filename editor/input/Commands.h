// What the buttons and the selectors do when pressed.
#pragma once

#include "editor/input/Gestures.h"
#include "editor/pages/Pages.h"
#include "editor/pages/SettingsMenu.h"

namespace editor {

class Commands {
public:
    Commands(Context context, Navigation& navigation, Gestures& gestures, Pages pages);

    /// Carries out a visible button, and repaints.
    void press(Button button);
    /// Flips a selector with two choices, and offers any other's in a menu.
    void choose(Ctl selector);

private:
    // Each takes the buttons of one part of the window and lets the others pass.
    void pressTopBar(Button button);
    void pressStrips(Button button);
    void pressSynth(Button button);
    void pressWaveEditor(Button button);
    void pressSequencer(Button button);
    void pressMorph(Button button);
    void pressEffects(Button button);
    void pressController(Button button);

    Context context;
    Navigation& navigation;
    Gestures& gestures;
    Pages pages;
    SettingsMenu settingsMenu;
};

} // namespace editor
