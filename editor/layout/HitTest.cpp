/*
 * Finds what lies at a point, given the layout, what is on show and the mirror's current values.
 * The narrow tests each check page or visibility as well as the box, because the layout also holds
 * things that are not showing. itemAt() and paramAt() chain them, and the first answer wins.
 * Nothing found is an empty optional or an empty Item, which counts as false.
 */
#include "editor/layout/HitTest.h"

#include "editor/layout/EqPoints.h"
#include "editor/layout/StripLayout.h"

#include <cmath>

namespace editor {
namespace {

constexpr float kSplitterReach = 10;
constexpr float kEqPointReach = 16;
// Makes the selected point a little easier to take where points crowd together.
constexpr float kSelectedPointBonus = 2;

// Buttons are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
/// Some buttons stand for a parameter, so that the host's menu can automate it.
std::optional<Param> paramOf(Button button) {
    using enum Button;
    // Several buttons may share a parameter, as both cards do. Those that stand for none give an
    // empty result.
    switch (button) {
    case SequencerTab:
    case SequencerPower: return Param::Sequencer;
    case MorphTab:
    case MorphOff:
    case MorphStab:
    case MorphLoop: return Param::MorphMode;
    case Preview1: return Param::Osc1Wave;
    case Preview2: return Param::Osc2Wave;
    case Preview3: return Param::Osc3Wave;
    case SequenceCard:
    case ArpeggiatorCard: return Param::SequencerMode;
    default: return {};
    }
}
#pragma GCC diagnostic pop

} // namespace

std::optional<Button> HitTest::buttonAt(Point at) const {
    for (int id = 0; id < kNumButtons; ++id) {
        const auto button = static_cast<Button>(id);
        // Boxes of different pages overlap, so a hit that is not visible must not end the search.
        if (layout.buttons[button].contains(at) && visible(button, showing)) return button;
    }
    return {};
}

// A splitter's box covers far more than its line, so it counts only when the line is less than 10
// units away, and the nearest line wins. With lines at 300 and 312, a press at 305 takes the
// first, 5 away against 7. Any other control under the point is returned at once, even after a
// splitter was found.
Item HitTest::ctlAt(Point at) const {
    Item nearestSplitter;
    float nearest = kSplitterReach;
    for (std::size_t index = 0; index < layout.ctls.size(); ++index) {
        const Ctl& ctl = layout.ctls[index];
        if (!ctl.shownOn(showing.choices.page) || !ctl.box.contains(at)) continue;
        const Item item = Item::control(static_cast<int>(index));
        if (ctl.type != Type::Splitter) return item;
        if (const float distance = std::abs(at.x - splitX(ctl, mirror)); distance < nearest) {
            nearest = distance;
            nearestSplitter = item;
        }
    }
    return nearestSplitter;
}

std::optional<engine::Effect> HitTest::titleAt(Point at) const {
    if (!onPage(EditorPage::Fx)) return {};
    for (const engine::Effect effect : kEffects)
        if (layout.tileBoxes[effect].contains(at)) return effect;
    return {};
}

std::optional<engine::Effect> HitTest::panelAt(Point at) const {
    if (!onPage(EditorPage::Fx)) return {};
    for (const engine::Effect effect : kEffects) {
        const Box& panel = layout.panelBoxes[effect];
        // Only the panel's header answers, which leaves the space between its controls free.
        if (Box{panel.x, panel.y, panel.w, Layout::kPanelHeaderHeight}.contains(at)) return effect;
    }
    return {};
}

std::optional<StripPart> HitTest::stripAt(Point at) const {
    if (!onStrip(at)) return {};
    if (keyAt(at, showing.standalone)) return StripPart::Keys;
    if (kPitchWheelBox.contains(at)) return StripPart::PitchWheel;
    if (kModWheelBox.contains(at)) return StripPart::ModWheel;
    if (showing.standalone && kTempoBox.contains(at)) return StripPart::Tempo;
    return {};
}

std::optional<int> HitTest::pointAt(Point at) const {
    if (!onEqGraph(at)) return {};
    std::optional<int> found;
    float nearest = kEqPointReach;
    for (int point = 0; point < kNumEqPoints; ++point) {
        // The bonus is taken off the distance: a selected point 10 units away counts as 8 and
        // beats another at 9. It also widens that point's reach from 16 to 18.
        const float distance = std::hypot(at.x - pointX(point, mirror), at.y - pointY(point, mirror)) -
                               (point == showing.choices.eqPoint ? kSelectedPointBonus : 0);
        if (distance < nearest) {
            nearest = distance;
            found = point;
        }
    }
    return found;
}

// Equalizer points are not items and are not asked for here; paramAt() does cover them, but not
// the strip.
Item HitTest::itemAt(Point at) const {
    if (const auto button = buttonAt(at)) return Item::button(*button);
    if (const Item control = ctlAt(at)) return control;
    if (const auto effect = titleAt(at)) return Item::tile(*effect);
    if (const auto effect = panelAt(at)) return Item::panel(*effect);
    if (const auto part = stripAt(at)) return Item::strip(*part);
    return {};
}

std::optional<Param> HitTest::paramAt(Point at) const {
    // A button without a parameter ends the search here, so nothing beneath it is offered instead.
    if (const auto button = buttonAt(at)) return paramOf(*button);
    if (const Ctl* ctl = layout.control(ctlAt(at))) return ctl->param;
    if (const auto effect = titleAt(at)) return mixOf(*effect);
    if (const auto effect = panelAt(at)) return mixOf(*effect);
    // The cuts have no gain, so their frequency stands in.
    if (const auto point = pointAt(at)) return eqPointRow(*point).gain.value_or(eqPointRow(*point).frequency);
    return {};
}

} // namespace editor
