/*
 * Draws a single control of any type. control() skips what lies outside the area to be painted,
 * picks the drawing function by type, and finally lays a veil over a control that currently does
 * nothing. Positions come from the mirror's values, mostly 0 to 1, while captions go through
 * captionOf(), which swaps the label for the value while a control is active. `active` also
 * selects the highlighted colours.
 */
#include "editor/paint/Controls.h"

#include "editor/pages/OscWaves.h"
#include "engine/params/ParamTable.h"
#include "engine/sound/Instrument.h"
#include "platform/WideText.h"

#include <cmath>

namespace editor::painting {
namespace {

// Partly transparent, so the control stays readable underneath.
constexpr Tint kVeil{cVeil, 140};
constexpr Tint kSliderNumber = Tint::fixed(0xFF0C1840);

/// Controls right of this are in the LFO section.
constexpr float kLfoSectionLeft = 850;

/// Besides the bipolar percentages, these rest in the middle.
constexpr std::array kCentredParams{
    Param::Osc2Semitones,  Param::Osc2Fine,  Param::Osc3Semitones, Param::Osc3Fine,    Param::EnvelopeToPitch,
    Param::MorphToneShift, Param::EqLowGain, Param::EqBell1Gain,   Param::EqBell2Gain, Param::EqHighGain};

struct SyncedRate {
    Param rate, sync;
};

// Each rate is paired with the switch that makes it follow the tempo.
constexpr std::array<SyncedRate, 3> kSyncedRates{
    {{Param::LfoRate, Param::LfoSync}, {Param::Lfo2Rate, Param::Lfo2Sync}, {Param::Lfo3Rate, Param::Lfo3Sync}}};

bool isCentred(Param param) {
    return engine::kParams[param].kind == engine::ParamKind::Bipolar ||
           std::ranges::find(kCentredParams, param) != kCentredParams.end();
}

// Three separate reasons to dim a control; the mirror knows the general one, the other two depend
// on where the control stands.
bool hasNoEffect(const Ctl& ctl, const Mirror& mirror) {
    // The same parameter can appear in more than one place, so the position tells them apart: only
    // the one in the LFO section dims when the filter has an LFO of its own.
    const bool filterHasOtherLfo =
        ctl.param == Param::LfoToFilter && ctl.box.x > kLfoSectionLeft && mirror[Param::FilterLfo] > 0;
    // The range test relies on the equalizer's parameters standing together in the enumeration,
    // from low cut to high cut.
    const bool equalizerOff =
        within(ctl.param, Param::EqLowCut, Param::EqHighCut) && ctl.page == EditorPage::Fx && mirror[Param::Eq] < 0.5f;
    return mirror.idle(ctl.param) || filterHasOtherLfo || equalizerOff;
}

// A label given in the layout wins over the parameter's short name.
std::wstring labelOf(const Ctl& ctl) {
    return ctl.label != nullptr ? ctl.label : platform::wideText(engine::kParams[ctl.param].shortName);
}

std::wstring captionOf(const Ctl& ctl, const Mirror& mirror, bool active) {
    // Comes before the test for `active`, so a synced rate says so even while it is being moved.
    for (const auto& [rate, sync] : kSyncedRates)
        if (ctl.param == rate && mirror[sync] > 0) return L"Synced";
    // A selector shows its value in its own box, so its caption remains the label.
    return active && ctl.type != Type::Selector ? mirror.text(ctl.param) : labelOf(ctl);
}

/// The line at the foot of a control. It may reach `overhang` beyond each side.
Box captionBox(const Box& control, float overhang) {
    return Box{control.x, control.bottom() - 20, control.w, 18}.grown(overhang, 0);
}

TextStyle captionStyle(float size, bool active) {
    return {size, active ? cText : cTextDim, Align::Centre};
}

// The tests depend on their order: a box 55 wide and 95 high gets 28, not 18. Of the rest, 80 by
// 75 gets 22 and 80 by 60 gets 20.
float knobRadius(const Box& box) {
    if (box.h > 90) return 28;
    if (box.w < 60) return 18;
    return box.w >= 73 && box.h >= 70 ? 22 : 20;
}

void knob(Painter& p, const Ctl& ctl, bool active) {
    const Box& box = ctl.box;
    const float radius = knobRadius(box);
    // Placed from the bottom up to leave room for the caption: with the bottom at 200 and a radius
    // of 20, the centre is at 158, the knob ends at 178 and the caption starts at 180.
    knobDraw(p, {box.centre().x, box.bottom() - 22 - radius}, radius, p.mirror[ctl.param], isCentred(ctl.param),
             active);

    const std::wstring caption = captionOf(ctl, p.mirror, active);
    // Eight characters or more in a box under 50 wide get smaller type and may reach further out
    // on both sides.
    const bool narrow = box.w < 50, squeezed = narrow && caption.size() >= 8;
    p.text(caption, captionBox(box, squeezed ? 8 : 4), captionStyle(squeezed ? 11.5f : narrow ? 12 : 13, active));
}

void bigKnob(Painter& p, const Ctl& ctl, bool active) {
    const Box& box = ctl.box;
    knobDraw(p, {box.centre().x, box.y + 58}, 48, p.mirror[ctl.param], false, active);
    p.text(captionOf(ctl, p.mirror, active), {box.x, box.bottom() - 22, box.w, 20}, captionStyle(15, active));
}

void verticalFader(Painter& p, const Ctl& ctl, bool active) {
    const float x = ctl.box.centre().x;
    // Of the 48 taken off the height, 10 lie above the track and 38 below it, for the thumb's
    // travel and the caption.
    const Box track{x - 2.5f, ctl.box.y + 10, 5, ctl.box.h - 48};
    const float y = track.y + (1 - p.mirror[ctl.param]) * track.h;
    p.fill(track, cTrack);
    p.fill({track.x, y, track.w, track.bottom() - y}, cAccent);
    // Five corners with the tip on the right, level with the value at `y`.
    p.polygon({{x - 13, y - 7}, {x + 8, y - 7}, {x + 15, y}, {x + 8, y + 7}, {x - 13, y + 7}},
              thumbShade(y - 8, y + 8, active));
    p.line({x - 10, y}, {x + 7, y}, cCapBottom, 1.6f);
    p.text(captionOf(ctl, p.mirror, active), captionBox(ctl.box, 4), captionStyle(active ? 12 : 14, active));
}

/// The Morph slider, from the synth on the left to the recording on the right.
void fader(Painter& p, const Ctl& ctl, bool active) {
    const float y = ctl.box.centre().y;
    const Box track{ctl.box.x + 14, y - 4, ctl.box.w - 28, 8};
    p.fill(track.grown(4), cDisplay);
    // The colours blend along the track only while morphing; otherwise it is plain.
    if (p.mirror.morphing())
        p.fill(track, Gradient{{track.x, y}, {track.right(), y}, cMeter, cAccent});
    else
        p.fill(track, cTrack);

    for (int tick = 0; tick <= 10; ++tick) {
        const float x = track.x + track.w * static_cast<float>(tick) / 10;
        // Eleven ticks, with longer ones at 0, 5 and 10.
        p.line({x, y + 12}, {x, y + (tick % 5 == 0 ? 20.0f : 16.0f)}, cBorder);
    }

    const float value = p.mirror[ctl.param], x = track.x + track.w * value;
    p.polygon({{x - 14, y - 19}, {x + 14, y - 19}, {x + 14, y + 8}, {x, y + 19}, {x - 14, y + 8}},
              thumbShade(y - 20, y + 20, active));
    // Rounded to a whole percentage: 0.456 shows as 46.
    p.text(std::to_wstring(std::lround(value * 100)), {x - 16, y - 18, 32, 24},
           {13, kSliderNumber, Align::Centre, kBold});
}

std::wstring selectorText(const Painter& p, Param param) {
    // Super Saw is a state of the instrument, not a value of the Wave parameter, so it has to be
    // asked for before the wave's name.
    if (const std::optional<int> osc = oscOfWave(param))
        return superSaw(p.view.instrument, *osc) ? L"Super Saw" : waveName(*osc, p.mirror.choice<int>(param));
    return p.mirror.text(param) + (param == Param::FilterDriveType ? L" drive" : L"");
}

void toggle(Painter& p, const Ctl& ctl, bool active) {
    const Box box = selectorBox(ctl.box);
    const bool on = p.mirror.isOn(ctl.param);
    // Being on outranks the highlight, so hovering never hides the state.
    p.fill(box, on ? cAccent : active ? cButtonHot : cButton);
    p.outline(box, cBorder);
    p.text(labelOf(ctl), box, {11.5f, on ? cOnAccent : cText, Align::Centre, on});
}

void selector(Painter& p, const Ctl& ctl, bool active) {
    const Box box = selectorBox(ctl.box);
    const std::wstring chosen = selectorText(p, ctl.param);
    face(p, box, false, active);
    // Narrow boxes drop the arrow and give the text the whole width.
    if (box.w < 70) {
        p.text(chosen, box.grown(4, 0), {fittedSize(chosen, box.w - 2, 9.5f, 13), cText, Align::Centre});
    } else {
        p.text(chosen, {box.x + 9, box.y, box.w - 22, box.h}, {fittedSize(chosen, box.w - 29, 9.5f, 13), cText});
        arrow(p, {box.right() - 11, box.y + 12.5f}, 8, 5);
    }
    // A low control has no room for a caption under its box.
    if (ctl.box.h > 30) p.text(captionOf(ctl, p.mirror, active), captionBox(ctl.box, 7), captionStyle(13, active));
}

} // namespace

void control(Painter& p, const Ctl& ctl, bool active) {
    if (!p.needs(ctl.box)) return;
    switch (ctl.type) {
    case Type::Knob: knob(p, ctl, active); break;
    case Type::BigKnob: bigKnob(p, ctl, active); break;
    case Type::Fader: verticalFader(p, ctl, active); break;
    // MonoLows is stored as a selector but has just two states, so it is drawn as a button.
    case Type::Selector: ctl.param == Param::MonoLows ? toggle(p, ctl, active) : selector(p, ctl, active); break;
    case Type::MorphSlider: fader(p, ctl, active); break;
    case Type::LengthMarker:
    // Returns rather than breaks, so that no veil is laid over a picture that something else
    // draws.
    case Type::Splitter: return; // these are part of their page's picture
    }
    // Last, because it has to cover the finished drawing. An active control is left clear so that
    // its value can be read.
    if (!active && hasNoEffect(ctl, p.mirror)) p.fill(ctl.box, kVeil);
}

} // namespace editor::painting
