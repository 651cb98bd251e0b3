/*
 * Checks the numbers the synth's control side works out: knob glides, envelope times, LFO swings,
 * wheels and macros. A typical test builds a SynthRig from a few settings, plays a key, renders,
 * then reads the Patch the synth exposes. A Probe picks one number from that Patch and trace()
 * samples it millisecond by millisecond, so expected curves can be written as plain formulas of
 * time. The macro table calls shapeKnob directly and needs no synth.
 */
#include "engine/params/ParamValue.h"
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;
using namespace test;

namespace {

constexpr double kRate = 16000; // a control chunk is then one millisecond

using Probe = std::function<float(const Patch&)>;

Probe normalised(Param param) {
    return [param](const Patch& patch) { return toNorm(param, patch[param]); };
}

/// One reading a millisecond.
Signal trace(SynthRig& rig, const Probe& probe, int milliseconds) {
    // Rendering comes before reading, so entry i shows the state after i + 1 milliseconds, and the
    // rig stays advanced for the next call.
    Signal readings;
    for (int i = 0; i < milliseconds; ++i) {
        rig.render(0.001);
        readings.push_back(probe(rig->patch()));
    }
    return readings;
}

TEST(ControlStage, KnobsGlideInSixMillisecondsAndChoicesAndCountsJump) {
    SynthRig rig({{Param::FilterCutoff, 20}}, kRate);
    rig.play(60, 0.001);
    EXPECT_FLOAT_EQ(rig->patch()[Param::FilterCutoff], 20) << "a first note does not glide in";

    rig.set({{Param::FilterCutoff, 20000}, {Param::Osc1Voices, 16}, {Param::FilterType, FilterType::Howl12Lp}});
    rig.press(64);
    const Signal cutoff = trace(rig, normalised(Param::FilterCutoff), 1);
    EXPECT_EQ(rig->patch()[Param::Osc1Voices], 16);
    EXPECT_EQ(rig->patch().choice<FilterType>(Param::FilterType), FilterType::Howl12Lp);
    // One millisecond into a 6 ms glide gives 1 - exp(-1/6) = 0.15 of the travel; a jump would
    // already read 1.
    EXPECT_LT(cutoff[0], 0.2);

    EXPECT_NEAR(trace(rig, normalised(Param::FilterCutoff), 5).back(), 1 - std::exp(-1), 1e-4);
    // After 76 ms a bare exponential would still lack about 3e-6 of the travel, too much for the
    // float comparison below, so the glide also has to land on its target.
    rig.render(0.07);
    EXPECT_FLOAT_EQ(rig->patch()[Param::FilterCutoff], 20000);
}

TEST(ControlStage, EnvelopeTimesFollowTheirKnobsAndTheSampleRate) {
    SynthRig rig(steadySaw({{Param::AmpAttack, 10}}));
    rig.render(0.1);
    for (const double rate : {44100.0, 96000.0}) {
        rig.set({{Param::AmpAttack, 200}});
        rig->setSampleRate(rate);
        const Signal sound = rig.play(93, 0.4).left;
        const double full = rms(between(sound, 0.3, 0.4, rate));
        // The expected curve heads for 1.25 and passes 1 after about 1.6 time constants, at the
        // end of the 200 ms attack. The window is centred on half that time, so 1.25 * (1 -
        // exp(-0.8)) = 0.688 of the full level is due at either rate.
        EXPECT_NEAR(rms(between(sound, 0.095, 0.105, rate)) / full, 1.25 * (1 - std::exp(-0.8)), 0.02);
    }
}

TEST(ControlStage, EachLfoTargetSwingsItsOwnRange) {
    struct Case {
        LfoTarget target;
        float amount;
        Probe probe;
        float low;
        float high;
    };
    // A knob swings by half the amount each way: Detune at 0.5 spans 0.35 plus or minus 0.25.
    // Resonance would span 0.15 plus or minus 0.5 but stops at 0. The Osc3Pitch probe adds nine
    // times oscPitch[1], so modulation leaking into that oscillator would break the range.
    const Case cases[] = {
        {LfoTarget::Pitch, 0.5f, &Patch::pitchMod, -300, 300},
        {LfoTarget::Osc3Pitch, -1, [](const Patch& p) { return p.oscPitch[2] + p.oscPitch[1] * 9; }, -1200, 1200},
        {LfoTarget::Cutoff, 0.5f, &Patch::cutoffMod, -2, 2},
        {LfoTarget::PulseWidth, 1, &Patch::pulseWidthMod, -0.45f, 0.45f},
        {LfoTarget::Volume, 1, &Patch::gainRight, 0, 1},
        {LfoTarget::Pan, 0.5f, &Patch::gainLeft, 0.5f, 1},
        {LfoTarget::Resonance, 1, normalised(Param::FilterResonance), 0, 0.65f},
        {LfoTarget::Detune, 0.5f, normalised(Param::Osc3Detune), 0.1f, 0.6f},
        {LfoTarget::HiPass, 1, &Patch::highPass, 0, float(std::tan(M_PI * std::sqrt(20000.0) / kRate))},
        {LfoTarget::Lfo1Rate, 0.2f, normalised(Param::LfoRate), 0.6686f, 0.8686f},
    };
    for (const Case& each : cases) {
        SynthRig rig({{Param::Lfo3Rate, 10}, {Param::Lfo3TargetB, each.target}, {Param::Lfo3AmountB, each.amount}},
                     kRate);
        rig.press(60);
        const Signal readings = trace(rig, each.probe, 100);
        const auto [low, high] = std::minmax_element(readings.begin(), readings.end());
        EXPECT_NEAR(*low, each.low, 0.001 * (each.high - each.low)) << int(each.target);
        EXPECT_NEAR(*high, each.high, 0.001 * (each.high - each.low)) << int(each.target);
    }
}

TEST(ControlStage, TwoLfosOnOneKnobAddUpAndLeaveItAsItWas) {
    SynthRig rig({{Param::Lfo2Wave, LfoWave::Square},
                  {Param::Lfo2TargetA, LfoTarget::Osc1Level},
                  {Param::Lfo2AmountA, 1},
                  {Param::Lfo3Wave, LfoWave::Square},
                  {Param::Lfo3TargetA, LfoTarget::Osc1Level},
                  {Param::Lfo3AmountA, -0.8f}},
                 kRate);
    rig.play(60, 0.02);
    // Both squares are in their high half after 20 ms, which gives 0.9. Limiting the knob to 1
    // after the first LFO would end at 0.6 instead, so the swings have to be summed before any
    // limit.
    EXPECT_NEAR(rig->patch()[Param::Osc1Level], 0.8 + 0.5 - 0.4, 1e-5);
    rig.set({{Param::Lfo2TargetA, LfoTarget::Off}, {Param::Lfo3TargetA, LfoTarget::Off}});
    rig.render(0.001);
    // One chunk after the targets go off the knob reads its own value again, so the swing was not
    // stored in it.
    EXPECT_FLOAT_EQ(rig->patch()[Param::Osc1Level], 0.8f);
    EXPECT_EQ(rig->patch().lfo2, 0);
}

TEST(ControlStage, SyncedLfosDrawTheirWavesInTimeFromTheFirstNote) {
    struct Case {
        LfoWave wave;
        std::array<float, 4> atOddEighths; // of a cycle
    };
    const Case cases[] = {{LfoWave::Sine, {0.7071f, 0.7071f, -0.7071f, -0.7071f}},
                          {LfoWave::Triangle, {0.5f, 0.5f, -0.5f, -0.5f}},
                          {LfoWave::Saw, {0.75f, 0.25f, -0.25f, -0.75f}},
                          {LfoWave::Square, {1, 1, -1, -1}}};
    for (const Case& each : cases) {
        SynthRig rig({{Param::Lfo2Wave, each.wave},
                      {Param::Lfo2Sync, LfoSync::QuarterTriplet},
                      {Param::FilterLfo, FilterLfo::Lfo2}},
                     kRate);
        rig->tempo = 100; // 400 ms a cycle
        // Time passes before the first key, so a cycle counted from the start of rendering would
        // be 123 ms out of step.
        rig.render(0.123);
        rig.play(60, 0.4);
        rig.press(64);
        const Signal readings = trace(rig, &Patch::filterLfo, 400);
        // Reading 49 falls 50 ms in, 50 / 400 = 1/8 of a cycle, and steps of 100 reach 3/8, 5/8
        // and 7/8. The falling saw, for one, is then at 1 - 2 * 1/8 = 0.75.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(readings[49 + 100 * i], each.atOddEighths[i], 1e-3);
    }
}

TEST(ControlStage, TheRandomWaveHoldsOneLevelACycle) {
    SynthRig rig({{Param::LfoWave, LfoWave::Random}, {Param::LfoRate, 20}}, kRate);
    // A cycle at 20 Hz is 50 ms, so 25 ms puts the ends of the trace in mid-cycle. One second then
    // meets a half, 19 whole cycles and another half: 21 levels.
    rig.play(60, 0.025);
    Signal levels = trace(rig, &Patch::lfo1, 1000);
    const auto close = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    levels.erase(std::unique(levels.begin(), levels.end(), close), levels.end());
    EXPECT_EQ(levels.size(), 21U);
    // Levels spread evenly over -1 to 1 have an RMS of 1 / sqrt(3) = 0.577; the margin allows for
    // so few draws.
    EXPECT_NEAR(rms(levels), 0.58, 0.2);
}

TEST(ControlStage, TheWheelsBendAndOpenOrShakeTheSound) {
    SynthRig rig(steadySaw({{Param::PitchBendRange, 7}}));
    rig->pitchWheel = -1;
    rig->modWheel = 0.5f;
    rig.play(76, 0.1);
    // A full bend down takes 7 semitones off note 76 and leaves 69, which is 440 Hz.
    EXPECT_NEAR(cents(pitchNear(rig.render(0.3).left, 440, rig.rate), 440), 0, 0.5);
    EXPECT_NEAR(rig->patch().wheelCutoff, 2, 1e-3);

    rig.set({{Param::ModWheelTarget, ModWheelTarget::Vibrato}});
    rig.render(0.1);
    EXPECT_NEAR(rig->patch().wheelCutoff, 0, 1e-3);
    EXPECT_NEAR(rig->patch().vibrato, 25, 1e-3);
}

TEST(Macros, BendTheirParametersByTheirRules) {
    struct Case {
        Param param;
        float from;
        Macros macros;
        float to;
        FilterType filter = FilterType::Poly24Lp;
    };
    // Several rows pair a rule with its exception. Tone at -1 takes 0.2 off the cutoff of Poly24Lp
    // but 0.08 off that of StateNotch. Weight lifts a SubLevel of 0.05 to 0.33 and leaves 0.6
    // alone.
    const Case cases[] = {
        {Param::FilterCutoff, 0.5f, {.tone = 1}, 0.63f},
        {Param::FilterCutoff, 0.5f, {.tone = -1}, 0.3f},
        {Param::FilterCutoff, 0.5f, {.tone = -1}, 0.42f, FilterType::StateNotch},
        {Param::FilterCutoff, 0.05f, {.weight = 0.5f}, 0.1f},
        {Param::FilterCutoff, 0.05f, {.tone = 1}, 0.05f, FilterType::Poly24Hp},
        {Param::SubLevel, 0.05f, {.weight = 1}, 0.33f},
        {Param::SubLevel, 0.6f, {.weight = 1}, 0.6f},
        {Param::HighPass, 0.5f, {.weight = 0.5f}, 0.3f},
        {Param::HighPass, 0, {.weight = -1}, 0.654f},
        {Param::AmpAttack, 0.113f, {.attack = -0.5f}, 0.313f},
        {Param::FilterEnvelope, 0.4f, {.attack = 1}, 0.4f},
        {Param::UnisonPhaseLock, 0.5f, {.attack = -1}, 0.5f},
        {Param::AmpRelease, 0.7f, {.length = 1}, 0.82f},
        {Param::FilterRelease, 0.9f, {.length = 1}, 0.9f},
        {Param::AmpSustain, 0.5f, {.length = -1}, 0.05f},
        {Param::Osc3Separation, 0, {.width = 1}, 0.49f},
        {Param::Lfo2AmountA, 0.9f, {.motion = -0.5f}, 0.7f},
        {Param::LfoToPitch, 0.8f, {.motion = 1}, 1},
        {Param::ChorusMix, 0.5f, {.space = -1}, 0.3f},
        {Param::ChorusMix, 0.5f, {.motion = 0.1f, .space = -1}, 0.5f},
        {Param::DistortionMix, 0, {.grit = 0.5f}, 0.4f},
        {Param::ReverbDecay, 0.5f, {.length = -1, .space = 1}, 0.34f},
    };
    for (const Case& each : cases)
        EXPECT_NEAR(shapeKnob(each.param, each.from, each.macros, each.filter), each.to, 1e-6) << index(each.param);
}

TEST(Macros, TurnedBackToTheCentreTheyRestoreEveryValueExactly) {
    SynthRig rig({}, kRate);
    rig.play(60, 0.01);
    const Patch before = rig->patch();
    const auto turnAll = [&rig](float amount) {
        // Relies on the macro knobs standing together in Param, from ShapeTone to ShapeSpace. The
        // render afterwards gives them time to arrive.
        for (const Param param : kAllParams)
            if (within(param, Param::ShapeTone, Param::ShapeSpace)) rig.set({{param, amount}});
        rig.render(0.2);
    };

    turnAll(1);
    EXPECT_FLOAT_EQ(rig->patch()[Param::ReverbMix], 0.5f);
    EXPECT_FLOAT_EQ(rig->patch().attackPunch, 0.75f);
    EXPECT_GT(peak(trace(rig, &Patch::cutoffMod, 1000)), 0.3) << "Motion wobbles";

    // Near the centre but not on it: 0.003 has to count as centred, or the exact comparison below
    // would catch a tiny bend.
    turnAll(0.003f);
    for (const Param param : kAllParams) {
        if (within(param, Param::ShapeTone, Param::ShapeSpace)) continue;
        EXPECT_EQ(rig->patch()[param], before[param]) << index(param);
    }
}

} // namespace
