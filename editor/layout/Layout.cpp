/*
 * Computes where controls, sections and tiles lie: layout() starts from an empty Layout and gives
 * each page function a PageBuilder holding a reference to it, so builders passed by value still
 * append to the same lists. The page functions run whichever page is showing, and each control
 * carries its page for later filtering. The order of the calls matters, since controls are drawn
 * and hit in the order they were added.
 */
#include "editor/layout/Layout.h"

#include "editor/layout/ButtonLayout.h"
#include "editor/layout/PageBuilder.h"
#include "engine/params/ParamTable.h"
#include "engine/synth/Oscillators.h"

namespace editor {
namespace {

using enum Param;

void strip(PageBuilder page) {
    page.section("NEW SOUND", {14, 508, 320, 132});
    page.section("SHAPE", {341, 508, 680, 132});
    page.section("OUT", Layout::meterBox);
    page.row({ShapeTone, ShapeWeight, ShapeAttack, ShapeLength, ShapeWidth, ShapeMotion, ShapeGrit, ShapeSpace},
             {345, 534, 84, 100}, 84);
    page.add(MasterVolume, {1034, 548, 66, 62});
    page.add(MonoLows, {1035, 613, 64, 20}, L"Mono low");
}

void sequencerPage(PageBuilder page, bool arpLayout) {
    constexpr Box steps = Layout::stepArea;
    // The length appears twice, here as the ruler's marker and below as a knob; both change the
    // same parameter.
    page.add(SequencerLength, Type::LengthMarker, {steps.x, steps.y - 20, steps.w, 19});

    // Start and gap are chosen together so that either row centres on x = 539: the six controls
    // run from 182 to 896, the arpeggiator's eight from 84 to 994. A control added or widened
    // needs a new start.
    const float gap = arpLayout ? 36 : 44;
    float x = arpLayout ? 84 : 182;
    const auto next = [&](Param param, float width = 78) {
        page.add(param, {x, 426, width, 68});
        x += width + gap;
    };
    for (const Param param : {SequencerRate, SequencerLength, SequencerGate, SequencerSwing}) next(param);
    if (arpLayout) {
        next(ArpOrder, 112);
        for (const Param param : {ArpOctaves, ArpRepeat, ArpHold}) next(param);
    } else {
        next(SequencerKeys, 104);
        next(SequencerFitChord);
    }
}

void morphPage(PageBuilder page) {
    page.add(MorphAmount, Type::MorphSlider, {174, 310, 772, 46});
    page.row({MorphStrike, MorphGrain, MorphBody}, {562, 420, 84, 74}, 86);
    page.row({MorphSpeed, MorphToneShift, MorphSmooth}, {834, 420, 84, 74}, 86);
}

void unisonPage(PageBuilder page) {
    float y = 140;
    for (const auto& osc : engine::kOsc) {
        page.row({osc.voices, osc.detune, osc.mix, osc.width, osc.separation, osc.pan, osc.level}, {362, y, 62, 68},
                 64);
        page.add(osc.spread, {816, y + 4, 136, 59});
        page.add(osc.stack, {954, y + 4, 144, 59});
        y += 88;
    }
    page.row({UnisonPhaseLock, UnisonDrift, UnisonBassFocus}, {376, 422, 72, 70}, 111);
}

void compressorPage(PageBuilder page) {
    // The three rows start 358 apart, the step of bandGraph(), so each band's knobs stay under its
    // graph: 33 + 6 x 57 = 375, against the first graph's right edge at 376.
    page.row({CompLowThreshold, CompLowRatio, CompLowAttack, CompLowRelease, CompLowUpward, CompLowGain},
             {33, 321, 57, 70}, 57);
    page.row({CompMidThreshold, CompMidRatio, CompMidAttack, CompMidRelease, CompMidUpward, CompMidGain},
             {391, 321, 57, 70}, 57);
    page.row({CompHighThreshold, CompHighRatio, CompHighAttack, CompHighRelease, CompHighUpward, CompHighGain},
             {749, 321, 57, 70}, 57);
    page.splitters(Layout::pageBands);
    page.row({CompLowCrossover, CompHighCrossover, CompPush, CompKnee, CompOutput, CompMix}, {224, 428, 72, 68}, 120);
}

} // namespace

void PageBuilder::add(Param param, const Box& box, const wchar_t* label) {
    add(param, engine::kParams[param].kind == engine::ParamKind::Choice ? Type::Selector : Type::Knob, box, label);
}

Layout layout(const SoundForm& sound, const PageChoices& choices) {
    Layout out;
    out.builtFor = sound;
    out.buttons = layoutButtons(choices);
    // The slot order goes from position to effect and the boxes from effect to position: the
    // effect in slot 2 gets x = 100 + 2 x 144.2 = 388.4.
    for (std::size_t position = 0; position < engine::kEffectCount; ++position)
        out.tileBoxes[engine::Effect{sound.slotOrder[position]}] = Layout::tileAt(position);

    strip({out, EditorPage::Every});
    synthPage({out, EditorPage::Synth}, choices.lfoShown);
    fxPage({out, EditorPage::Fx}, sound.delaySoft, choices.eqPoint);
    // Leaving these controls out shifts the index of each one added later, so a control Item must
    // not be carried over from the layout before.
    if (!choices.phraseView) sequencerPage({out, EditorPage::Sequencer}, sound.arpLayout);
    morphPage({out, EditorPage::Morph});
    unisonPage({out, EditorPage::Unison});
    compressorPage({out, EditorPage::Compressor});
    return out;
}

Box selectorBox(const Box& control) {
    // Past this test the height is at least 30, which just holds the smallest drop of 6 and the 24
    // of the box. A 136 x 59 control at (816, 144) gives {824, 150, 120, 24}.
    if (control.h < 30) return control;
    const bool narrow = control.w < 60;
    const float drop = control.h > 70 ? 14 : control.h < 60 ? 6 : 12;
    return {control.x + (narrow ? 1.0f : 8.0f), control.y + drop, control.w - (narrow ? 3.0f : 16.0f), 24};
}

} // namespace editor
