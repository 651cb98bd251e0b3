/*
 * Lays out the Synth page as two rows of sections, oscillators and voice above, filter, envelopes
 * and LFO below. synthPage() passes one builder by reference through the helpers, each of which
 * adds a section and then the controls inside it. Coordinates are absolute, apart from the x that
 * lets the oscillator and envelope helpers serve several sections.
 */
#include "editor/layout/PageBuilder.h"
#include "engine/synth/Oscillators.h"

namespace editor {
namespace {

using enum Param;

constexpr float kTopRow = Layout::plate.y;
constexpr float kTopRowHeight = 176;
constexpr float kSecondRow = 272;
// The plate ends at 88 + 412 = 500, which makes this row 228 high. The top row ends at 88 + 176 =
// 264, leaving a gap of 8 before 272.
constexpr float kSecondRowHeight = Layout::plate.bottom() - kSecondRow;

/// Oscillator 1 has no tuning of its own beyond the octave, so it shows its stack instead.
void oscillator(PageBuilder& page, const char* title, float x, const engine::OscParams& osc,
                std::initializer_list<Param> upperRow) {
    page.section(title, {x, kTopRow, 286, kTopRowHeight});
    page.add(osc.wave, {x + 10, 226, 88, 24});
    // The pitch is half a unit more than the width, so four knobs end at x + 282.5, just inside
    // the section's 286.
    page.row(upperRow, {x + 101, 120, 45, 66}, 45.5f);
    page.row({osc.level, osc.voices, osc.separation, osc.pan}, {x + 101, 191, 45, 66}, 45.5f);
}

void voice(PageBuilder& page) {
    page.section("VOICE", {902, kTopRow, 204, kTopRowHeight});
    page.row({SubLevel, NoiseLevel, Drift}, {908, 120, 64, 66}, 64);
    page.row({VoiceMode, Glide, EnvelopeToPitch}, {908, 191, 64, 66}, 64);
}

void filter(PageBuilder& page) {
    page.section("FILTER", {14, kSecondRow, 410, kSecondRowHeight});
    page.add(FilterType, {28, 310, 136, 24});
    page.add(FilterDriveType, {300, 279, 112, 22});
    // The type is given outright because the shorter add() can only choose between a selector and
    // an ordinary knob.
    page.add(FilterCutoff, Type::BigKnob, {28, 344, 136, 146});
    page.row({FilterResonance, FilterDrive, HighPass, FilterLfo}, {172, 314, 62, 68}, 62);
    page.row({FilterEnvelope, FilterKeyTrack, VelocityToFilter}, {172, 406, 62, 68}, 62);
    // LfoToFilter has a second control in the first LFO's panel. This one stays in view whichever
    // LFO is shown, and its own label sets it apart among the filter's knobs.
    page.add(LfoToFilter, {358, 406, 62, 68}, L"LFO amt");
}

void envelope(PageBuilder& page, const char* title, float x, std::initializer_list<Param> stages) {
    page.section(title, {x, kSecondRow, 198, kSecondRowHeight});
    // Four faders of 43 fill 172 of the section's 198 and leave 13 on either side; a fifth stage
    // would run past the edge. Their height of 186 ends them at 492, 8 above the plate's bottom.
    Box fader{x + 13, 306, 43, kSecondRowHeight - 42};
    for (const Param stage : stages) {
        page.add(stage, Type::Fader, fader);
        fader.x += fader.w;
    }
}

void lfoClock(PageBuilder& page, Param wave, Param sync, Param rate) {
    page.add(wave, {868, 314, 100, 24});
    page.add(sync, {868, 350, 100, 24});
    page.add(rate, {1008, 314, 72, 68});
}

void lfoRoute(PageBuilder& page, float x, Param target, Param amount) {
    page.add(target, {x, 394, 113, 24});
    page.add(amount, {x + 20, 424, 72, 68});
}

void lfo(PageBuilder& page, int shown) {
    page.section("LFO", {850, kSecondRow, 256, kSecondRowHeight});
    // The first LFO has three fixed destinations, the other two have a pair of selectable targets
    // with an amount each. Any value other than 0 or 1 shows the third.
    if (shown == 0) {
        lfoClock(page, LfoWave, LfoSync, LfoRate);
        page.row({LfoToPitch, LfoToFilter, LfoToPulseWidth}, {864, 408, 72, 68}, 78);
    } else if (shown == 1) {
        lfoClock(page, Lfo2Wave, Lfo2Sync, Lfo2Rate);
        lfoRoute(page, 861, Lfo2TargetA, Lfo2AmountA);
        lfoRoute(page, 982, Lfo2TargetB, Lfo2AmountB);
    } else {
        lfoClock(page, Lfo3Wave, Lfo3Sync, Lfo3Rate);
        lfoRoute(page, 861, Lfo3TargetA, Lfo3AmountA);
        lfoRoute(page, 982, Lfo3TargetB, Lfo3AmountB);
    }
}

} // namespace

void synthPage(PageBuilder page, int lfoShown) {
    oscillator(page, "OSC 1", 14, engine::kOsc[0], {Osc1Octave, Osc1Detune, Osc1Mix, Osc1Width});
    oscillator(page, "OSC 2", 310, engine::kOsc[1], {Osc2Octave, Osc2Semitones, Osc2Fine, Osc2PulseWidth});
    oscillator(page, "OSC 3", 606, engine::kOsc[2], {Osc3Octave, Osc3Semitones, Osc3Fine, Osc3PulseWidth});
    voice(page);
    filter(page);
    envelope(page, "FILTER ENVELOPE", 434, {FilterAttack, FilterDecay, FilterSustain, FilterRelease});
    envelope(page, "AMP ENVELOPE", 642, {AmpAttack, AmpDecay, AmpSustain, AmpRelease});
    lfo(page, lfoShown);
}

} // namespace editor
