/*
 * Paints the page that shows which hardware knob or fader moves which control. controllerPage()
 * first takes a Mapping from the shared controller state; the status line, the advice and the grid
 * of cells all derive from it. Mapping::nextToSet() links them: it decides whether the page asks
 * the user to turn knobs, and which cell is marked as next. One index numbers knobs and faders
 * together and is also what learnTarget refers to.
 */
#include "editor/pages/ControllerPage.h"
#include "editor/layout/HardwareGrid.h"
#include "editor/paint/Pages.h"

#include "controls/Controls.h"
#include "engine/params/ParamTable.h"
#include "engine/sound/Instrument.h"
#include "engine/text/Numbers.h"

namespace editor::painting {
namespace {

using engine::printed;
using Control = engine::ControllerLayout::Control;

/// The mapping as it stands at the start of the page. The MIDI thread goes on writing while we draw.
struct Mapping {
    // A negative row means that the connected controller was not recognised.
    Mapping(const controls::State& state, bool knobsMapped)
        : mapped(knobsMapped), mode(state.mode), recognised(state.row >= 0), fromHost(state.fromHost),
          controller(state.layout), heard(state.lastCC), heardValue(state.lastValue), learnTarget(state.learnTarget) {}

    /// The knob that will take the next number to be heard.
    std::optional<int> nextToSet() const {
        // Numbers are collected from the knobs only for a mapped, unrecognised controller that is
        // not set to the standard numbers. With no layout there is nothing to fill.
        if (!mapped || controller == nullptr || recognised || mode == controls::kStandardNumbers) return {};
        // A negative number marks a knob as unset. Numbers 20, 21, -1, -1 yield index 2; once all
        // are set, the result is empty. Faders are not looked at.
        const auto unset = std::ranges::find_if(controller->knobs, [](const Control& knob) { return knob.cc < 0; });
        if (unset == controller->knobs.end()) return {};
        return static_cast<int>(unset - controller->knobs.begin());
    }

    bool mapped;
    int mode;
    bool recognised, fromHost;
    const engine::ControllerLayout* controller;
    int heard, heardValue;
    int learnTarget;
};

// The tests run from the strongest reason to the weakest: a model chosen by the user is reported
// before anything that was recognised.
const wchar_t* statusOf(const Mapping& mapping) {
    if (!mapping.mapped) return L"Not mapped in this project";
    if (mapping.mode != controls::kAutomatic) return L"Mapped: chosen by you";
    if (mapping.recognised)
        return mapping.fromHost ? L"Mapped: the controller FL Studio uses"
                                : L"Mapped: the controller that is connected";
    // Asks whether there is an index, not what it is, so knob 0 counts as well.
    return mapping.nextToSet() ? L"Mapped: turn your knobs to set them" : L"Mapped: any controller";
}

const char* adviceFor(const Mapping& mapping) {
    if (!mapping.mapped)
        return "Your controller's knobs do nothing in Veltrinox until you press Map knobs. Links you made in the host "
               "stay as they are.";
    if (mapping.nextToSet())
        return "Turn the knobs on your controller one at a time: each takes the next control. Click a control to give "
               "it another knob.";
    return "A knob does something else? Click it here, then move it on the controller. Right-click to undo that.";
}

// A control may answer to a second number; a negative cc2 means it has just one. So 74 and -1 read
// "CC 74", while 74 and 20 read "CC 74 / 20".
std::string numberText(const Control& control, bool isNext) {
    if (control.cc < 0) return isNext ? "Turn a knob" : "Not set";
    return control.cc2 < 0 ? printed("CC %d", control.cc) : printed("CC %d / %d", control.cc, control.cc2);
}

void smallFader(Easel& easel, const Box& cell, float value, bool hot) {
    const Box track{cell.centre().x - 2, cell.y + 8, 4, 58};
    // Heights grow downwards, hence 1 - value: at 0.25 the cap sits 43.5 below the top of the 58
    // high track, and the lowest 14.5 are filled.
    const float y = track.y + (1 - value) * track.h;
    easel.fill(track, cTrack);
    easel.fill({track.x, y, track.w, track.bottom() - y}, cAccent);
    easel.fill({cell.centre().x - 11, y - 5, 22, 10}, hot ? cBodyHot : cBody);
}

void controlCell(Painter& p, const Mapping& mapping, int index, const Control& control, bool isKnob) {
    const Box cell = hardwareCell(*mapping.controller, index);
    // The mark for "nothing heard" is ruled out first, so that it cannot match a control that has
    // no number. Either number of a control will do.
    const bool justMoved = p.view.controller.flashing() && mapping.heard != engine::kNoCC &&
                           (mapping.heard == control.cc || mapping.heard == control.cc2);
    // An empty nextToSet() equals no index, so then no cell is next.
    const bool waiting = mapping.learnTarget == index, isNext = mapping.nextToSet() == index;
    if (waiting || justMoved) {
        const Box frame{cell.x + 3, cell.y, cell.w - 6, cell.h - 2};
        p.fill(frame, cDisplay);
        p.outline(frame, cAccent, 1.4f);
    }

    // A cell without a parameter is drawn at zero and labelled "Free".
    const float value = control.param ? p.mirror[*control.param] : 0;
    const bool bipolar = control.param && engine::kParams[*control.param].kind == engine::ParamKind::Bipolar;
    if (isKnob)
        knobDraw(p, {cell.centre().x, cell.y + 21}, 15, value, bipolar, justMoved);
    else
        smallFader(p, cell, value, justMoved);

    // Just below the drawing: the knob ends 36 down the cell, the fader's track 66.
    const float y = cell.y + (isKnob ? 38.0f : 72.0f);
    p.text(control.param ? engine::kParams[*control.param].name : "Free", {cell.x, y, cell.w, 16},
           {12, waiting || justMoved ? cText : cTextDim, Align::Centre});
    // In a crowded grid the number gives way, unless it needs the user's attention.
    if (waiting || cell.h > 60 || control.cc < 0)
        p.text(waiting ? "Move it now" : numberText(control, isNext), {cell.x, y + 15, cell.w, 15},
               {11, waiting || isNext ? cAccent : cTextOff, Align::Centre});
}

// Waiting takes precedence over a number taught earlier, which is shown again when the waiting
// ends.
void presetButton(Painter& p, Button id, const std::wstring& word, int cc, bool waiting) {
    if (waiting)
        p.button(id, L"Press the button now", {.lit = true});
    else
        p.button(id, cc >= 0 ? word + L" preset: CC " + std::to_wstring(cc) : L"Teach " + word + L" preset button");
}

} // namespace

void controllerPage(Painter& p) {
    const controls::State& state = controls::state();
    const Mapping mapping(state, p.view.instrument.mapKnobs);

    p.overlay();
    p.drop(Button::ControllerModel, controls::name(state));
    p.button(Button::MapKnobs, mapping.mapped ? L"Unmap knobs" : L"Map knobs", {.lit = !mapping.mapped});
    const Box& mapKnobs = p.box(Button::MapKnobs);
    p.text(statusOf(mapping), {mapKnobs.x + 144, mapKnobs.y, 400, 28}, {14, mapping.mapped ? cTextDim : cText});

    if (mapping.controller != nullptr) {
        // Runs on from the knobs into the faders: after 8 knobs the first fader is number 8.
        // Starting again at zero would put faders into the knobs' cells.
        int index = 0;
        for (const Control& knob : mapping.controller->knobs) controlCell(p, mapping, index++, knob, true);
        for (const Control& fader : mapping.controller->second) controlCell(p, mapping, index++, fader, false);
    }

    // Preset buttons share learnTarget with the grid, set apart by an offset; taking it off leaves
    // the number of the button.
    const int taught = mapping.learnTarget - controls::kButtonTarget;
    presetButton(p, Button::TeachPrevious, L"Previous", state.previousCC, taught == controls::kPreviousButton);
    presetButton(p, Button::TeachNext, L"Next", state.nextCC, taught == controls::kNextButton);

    std::string footer = adviceFor(mapping);
    // Added only once something has been heard, as the number is negative until then.
    if (mapping.heard >= 0) footer += printed("   Last heard: CC %d, value %d", mapping.heard, mapping.heardValue);
    constexpr Box kPlate = Layout::plate;
    p.text(footer, {kPlate.x + 18, kPlate.bottom() - 30, kPlate.w - 36, 22}, {13, cTextDim});
}

} // namespace editor::painting
