// Motion, the right button and the wheel.
#include "editor/input/PointerInput.h"

#include "editor/layout/HardwareGrid.h"
#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"

#include <cmath>

namespace editor {
namespace {

using Cursor = PanelWindow::Cursor;

/// The poll notices the hovering of controls by their signatures; these have none.
bool lightsUpUnseen(Item item) {
    using enum Item::Kind;
    return item.kind == Button || item.kind == Tile || item.kind == Panel || item.kind == Phrase;
}

Cursor cursorOver(Item item, const HitTest& hit, Point at) {
    // The first match wins, so the wave's crosshair takes precedence over whatever item is found
    // at the same point.
    if (hit.onWave(at)) return Cursor::Crosshair;
    if (item.kind == Item::Kind::Panel) return Cursor::OpenHand;
    if (item.kind == Item::Kind::Tile) return Cursor::ResizeLeftRight;
    if (const Ctl* ctl = hit.layout.control(item)) {
        if (ctl->type == Type::LengthMarker || ctl->type == Type::Splitter) return Cursor::ResizeLeftRight;
        return ctl->type == Type::Selector ? Cursor::Hand : Cursor::Arrow;
    }
    return item || hit.onSteps(at) || (hit.onHardware(at) && hardwareAt(at)) ? Cursor::Hand : Cursor::Arrow;
}

/// What one notch of the wheel adds to a normalised value. Choices run downwards, as in their menus.
float notch(Param param, bool shift) {
    const engine::ParamRow& row = engine::kParams[param];
    // A choice with a maximum of 4 moves by -0.25, one entry, so a positive delta goes towards the
    // first entry. Shift makes no difference to the stepped kinds, only to the continuous values
    // at the end.
    if (row.kind == engine::ParamKind::Choice) return -1 / row.maximum;
    if (param == Param::Osc2Semitones || param == Param::Osc3Semitones) return 1.0f / 24;
    if (engine::isCount(param)) return 1.0f / 15;
    return shift ? 0.005f : 0.03f;
}

} // namespace

void PointerInput::move(Point at, bool shift) {
    // While something is held the hover state stays as it was, even if the pointer crosses other
    // items.
    if (gestures.active())
        gestures.move(at, shift);
    else
        hover(at);
}

void PointerInput::hover(Point at) {
    const HitTest hit = navigation.hitTest();
    Item item = hit.itemAt(at);
    // The phrase page is asked only when the general hit test finds nothing.
    if (!item && hit.showing.phrases()) item = pages.phrases.chopAt(at);
    context.surface.window().cursor(cursorOver(item, hit, at));
    setHovered(item, !item && hit.onEqGraph(at));
}

void PointerInput::leave() {
    setHovered({}, false);
}

void PointerInput::setHovered(Item item, bool eqHover) {
    if (item == pointer.hovered && eqHover == pointer.eqHover) return;
    // The old state counts as well as the new one, so that an item the pointer has just left is
    // redrawn without its highlight.
    const bool whole = lightsUpUnseen(item) || lightsUpUnseen(pointer.hovered) || eqHover || pointer.eqHover;
    pointer.hovered = item;
    pointer.eqHover = eqHover;
    if (whole)
        context.surface.repaint();
    else
        context.surface.show();
}

void PointerInput::right(Point at) {
    // The branches run from the most particular target to the general one. A parameter's menu is
    // held back while a gesture edits the sound, but a held key or strip wheel does not block it.
    const HitTest hit = navigation.hitTest();
    if (hit.onPage(EditorPage::Browser) && pages.presets.browser.browserRight(at)) {
        keepSearchFocus();
    } else if (hit.buttonAt(at) == Button::PresetName) {
        pages.presets.presetMenu();
    } else if (hit.onHardware(at)) {
        if (const auto knob = hardwareAt(at)) pages.controller.knobMenu(*knob, at);
        context.surface.repaint();
    } else if (const auto param = hit.paramAt(at); param && !gestures.editing()) {
        paramMenu(*param, at);
    }
}

void PointerInput::paramMenu(Param param, Point at) {
    // Set inside the modal call and read after it returns. The editor's own menu appears only if
    // the host showed none, and dismissing it with 0 leaves the value alone.
    bool shown = false;
    context.dialogs.modal(
        [&] { shown = context.host.paramMenu(index(param), context.surface.window(), px(at.x), px(at.y)); });
    if (!shown && context.dialogs.popupAt({{1, L"Reset to default"}}, at) != 0)
        context.edits.once(param, engine::defaultNorm(param));
}

void PointerInput::wheel(Point at, float delta, bool shift) {
    // A drag gathers its own value from the press onwards, so a turn of the wheel on the held
    // control would be overwritten by the next motion.
    if (gestures.active()) return;
    const HitTest hit = navigation.hitTest();
    // A delta of 1 becomes -3 rows. Small turns round to the nearest row, so 0.1 scrolls nothing.
    const auto rows = static_cast<int>(-std::lround(delta * 3));
    // The strip comes first, then the page's lists, then the graph, and last a single control. On
    // the graph, a turn away from any point widens the selected one.
    if (const auto part = hit.stripAt(at))
        gestures.strip.wheel(*part, delta, shift);
    else if (hit.onPage(EditorPage::Browser))
        pages.presets.browser.scroll(at, rows);
    else if (hit.showing.phrases())
        pages.phrases.scroll(at, rows);
    else if (hit.onEqGraph(at))
        gestures.eq.widen(hit.pointAt(at).value_or(navigation.eqPoint()), delta, shift);
    else if (const Ctl* ctl = hit.layout.control(hit.ctlAt(at)))
        context.edits.once(ctl->param, context.instrument.value(ctl->param) + delta * notch(ctl->param, shift));
}

} // namespace editor
