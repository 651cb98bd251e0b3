// The left button.
#include "editor/input/PointerInput.h"

#include "editor/layout/HardwareGrid.h"
#include "editor/layout/StripLayout.h"
#include "engine/params/ParamText.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"
#include "platform/WideText.h"

namespace editor {
namespace {

/// Across the foot of the control. The length marker is as wide as the page, so there it opens at the pointer.
Box valueField(const Ctl& ctl, Point at) {
    // The field is 72 units wide and 22 high, and its lower edge lies on the control's own. A
    // control whose bottom is at 310 gets a field from 288 to 310.
    constexpr float kHalfWidth = 36, kHeight = 22;
    // The limits keep the whole field inside the marker's box, which has to be at least 72 wide,
    // as std::clamp needs its lower bound not to exceed the upper. In a box that starts at 0, a
    // press at 10 is moved to a centre of 36, so the field begins at 0 and not at -26.
    const float centre = ctl.type == Type::LengthMarker
                             ? std::clamp(at.x, ctl.box.x + kHalfWidth, ctl.box.right() - kHalfWidth)
                             : ctl.box.centre().x;
    return {centre - kHalfWidth, ctl.box.bottom() - kHeight, 2 * kHalfWidth, kHeight};
}

} // namespace

PointerInput::PointerInput(Context base, PointerState& pointerState, Navigation& shown, Gestures& held, Pages targets)
    : context(base), pointer(pointerState), navigation(shown), gestures(held), pages(targets),
      commands(base, shown, held, targets) {}

// Where areas overlap, the first that answers wins: buttons, then whatever grab() starts, then the
// pages that act at once, and the controls last.
void PointerInput::down(Point at, bool shift) {
    const HitTest hit = navigation.hitTest();
    if (const auto button = hit.buttonAt(at)) {
        commands.press(*button);
        keepSearchFocus();
    } else if (!grab(hit, at, shift) && !pressPage(hit, at)) {
        pressControl(hit.ctlAt(at), at);
    }
    // Asked after the dispatch, because only then is it known whether the press began a gesture. A
    // press that merely acts takes no capture; up() releases it.
    if (gestures.active()) context.surface.window().capture(true);
}

/// Starts a gesture on anything that is not a control. True when the press is used up.
bool PointerInput::grab(const HitTest& hit, Point at, bool shift) {
    if (const auto part = hit.stripAt(at))
        gestures.strip.stripDown(*part, at);
    else if (hit.onSteps(at))
        gestures.steps.start(at);
    else if (const auto tile = hit.titleAt(at))
        gestures.effect.startTile(*tile, at.x);
    else if (const auto panel = hit.panelAt(at))
        gestures.effect.startPanel(*panel);
    else if (const auto point = hit.pointAt(at))
        gestures.eq.start(*point, at);
    else if (hit.onWave(at))
        gestures.wave.start(at, shift);
    else
        return false;
    return true;
}

/// The pages that act at once.
bool PointerInput::pressPage(const HitTest& hit, Point at) {
    // A press that browserDown() declines is not used up and goes on to the tests below.
    if (hit.onPage(EditorPage::Browser) && pages.presets.browser.browserDown(at, pointer.doubleClick)) {
        keepSearchFocus();
        return true;
    }
    if (hit.onHardware(at)) {
        // hardwareAt() gives nothing between the cells, and teachKnob() is handed that empty
        // result as it is.
        pages.controller.teachKnob(hardwareAt(at));
        return true;
    }
    if (!hit.showing.phrases() || !pages.phrases.chopDown(at, pointer.doubleClick)) return false;
    keepSearchFocus();
    return true;
}

// Where no control lies, ctlAt() gives an empty item and the press ends at the null test. A
// selector opens its choice at once; the other types begin a drag.
void PointerInput::pressControl(Item item, Point at) {
    const Ctl* ctl = navigation.layout().control(item);
    if (!ctl) return;
    if (ctl->type == Type::Selector)
        commands.choose(*ctl);
    else
        gestures.control.start(item, *ctl, at);
}

void PointerInput::keepSearchFocus() {
    if (context.entry.isOpen()) return; // a press that asks for a name would lose its field at once
    if (navigation.page() == EditorPage::Browser || navigation.showing().phrases())
        context.surface.window().searchFocus();
}

// True when the double-click is used up. Buttons and the phrase view decline it, and so do the
// three types of control that are not reset to a default here.
bool PointerInput::dbl(Point at) {
    const HitTest hit = navigation.hitTest();
    if (const auto part = hit.stripAt(at)) return gestures.strip.doubleClick(*part);
    if (hit.buttonAt(at) || hit.showing.phrases()) return false;
    if (const auto point = hit.pointAt(at)) {
        gestures.eq.resetPoint(*point);
        return true;
    }
    const Ctl* ctl = hit.layout.control(hit.ctlAt(at));
    if (!ctl || ctl->type == Type::Selector || ctl->type == Type::LengthMarker || ctl->type == Type::MorphSlider)
        return false;
    context.edits.once(ctl->param, engine::defaultNorm(ctl->param));
    return true;
}

void PointerInput::typeValue(Point at) {
    const HitTest hit = navigation.hitTest();
    const Item item = hit.itemAt(at);
    if (item == Item::strip(StripPart::Tempo)) gestures.strip.tempo.askTempo(kTempoBox);

    const Ctl* ctl = hit.layout.control(item);
    if (!ctl || ctl->type == Type::Selector) return;
    const Param param = ctl->param;
    // The callback runs after this function has returned, so it keeps its own copy of the
    // parameter. It also holds this object, which must outlive the open field.
    context.entry.type(platform::wideText(engine::valueText(param, context.instrument.value(param))),
                       valueField(*ctl, at), [this, param](const std::wstring& text) { typed(param, text); });
}

void PointerInput::typed(Param param, const std::wstring& text) {
    std::string ascii;
    // Each letter outside ASCII becomes a question mark instead of vanishing, so "1é2" reaches the
    // parser as "1?2" and not as 12. Both bounds are tested because wchar_t is signed on some
    // platforms.
    for (const wchar_t letter : text) ascii += letter >= 0 && letter < 128 ? static_cast<char>(letter) : '?';
    if (float value = 0; engine::parseValue(param, ascii.c_str(), value))
        context.edits.once(param, value);
    else
        platform::beep();
}

// Runs for every release, also after a press that began no gesture.
void PointerInput::up() {
    gestures.end(true);
    context.surface.window().capture(false);
}

} // namespace editor
