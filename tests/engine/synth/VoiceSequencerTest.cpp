/*
 * Plays step patterns through a whole synth and checks the sound that comes out, not the
 * sequencer's state. Each test sets a pattern, holds one or more keys, and then finds when the
 * sound starts and stops, in steps, and which note it has at a given step.
 */
#include "engine/dsp/Math.h"
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Knobs;
using test::Signal;
using test::SynthRig;

constexpr double kRate = 44100;
constexpr double kStep = 0.125; // a sixteenth at 120 beats a minute

/// A sine with the shortest envelopes, playing a pattern.
class Sequence : public testing::Test {
protected:
    // The knobs go in last, so a test can change the gate, swing or voice mode that the fixture's
    // rig was built with.
    void pattern(const std::vector<Step>& steps, const Knobs& knobs = {}) {
        for (int i = 0; i < std::ssize(steps); ++i) rig->setStep(i, steps[i]);
        rig.set({{Param::SequencerLength, steps.size()}});
        rig.set(knobs);
    }

    static double noteAt(const Signal& sound, double steps) {
        // The window is 10 ms wide, about 17 cycles of note 93, which keeps it well inside one
        // step of 125 ms.
        const test::Spectrum spectrum(test::between(sound, steps * kStep - 0.005, steps * kStep + 0.005, kRate), kRate);
        return 69 + test::cents(spectrum.strongest(500, 10000), 440) / 100;
    }

    /// When the sound starts and stops, in steps.
    static std::vector<double> gatesOf(const Signal& sound) {
        constexpr int kWindow = 25;
        std::vector<double> gates;
        // An odd count of gates means the sound is on, so a time is added only when loudness and
        // that state disagree. Starts land at even indices and stops at odd ones. A window of 25
        // samples is 0.0045 steps, well within the tolerance of 0.015.
        for (std::size_t at = 0; at + kWindow <= sound.size(); at += kWindow)
            if ((test::peak(test::Samples(sound).subspan(at, kWindow)) > 0.02) != (gates.size() % 2 == 1))
                gates.push_back(at / kRate / kStep);
        return gates;
    }

    static void expectGates(const Signal& sound, const std::vector<double>& expected) {
        const std::vector<double> gates = gatesOf(sound);
        ASSERT_EQ(gates.size(), expected.size()) << testing::PrintToString(gates);
        for (std::size_t i = 0; i < gates.size(); ++i) EXPECT_NEAR(gates[i], expected[i], 0.015);
    }

    SynthRig rig{test::steadySaw({{Param::Osc1Level, 0},
                                  {Param::Osc2Level, 0.2},
                                  {Param::Osc2Wave, OscWave::Sine},
                                  {Param::AmpRelease, 1},
                                  {Param::Sequencer, Switch::On},
                                  {Param::SequencerGate, 50}})};
};

TEST_F(Sequence, StepsSetPitchAndLevelAndRestsAreSilent) {
    pattern({{}, {.semitones = 7, .level = 0.2f}, {.on = false}});
    const Signal sound = rig.play(93, 3.9 * kStep).left;
    expectGates(sound, {0, 0.5, 1, 1.5, 3, 3.5});
    EXPECT_NEAR(noteAt(sound, 1.25), 100, 0.05);
    EXPECT_NEAR(noteAt(sound, 3.25), 93, 0.05);
    // Measures from 0.1 to 0.4 of a step, inside the half step that a gate of 50 leaves open, so
    // neither edge of the note counts.
    const auto level = [&sound](double step) {
        return test::rms(test::between(sound, (step + 0.1) * kStep, (step + 0.4) * kStep, kRate));
    };
    EXPECT_NEAR(level(1) / level(0), 0.4375, 0.02);
}

TEST_F(Sequence, SwingDelaysOddStepsAndTheGateFollowsTheirLengths) {
    pattern({{}}, {{Param::SequencerSwing, 60}});
    // Swing 60 moves step 1 from 1 to 1.6, so even steps last 1.6 and odd ones 0.4. Half of each
    // is 0.8 and 0.2, hence stops at 0.8 and 1.8.
    expectGates(rig.play(93, 3.9 * kStep).left, {0, 0.8, 1.6, 1.8, 2, 2.8, 3.6, 3.8});
}

TEST_F(Sequence, ASlideHoldsTheNoteAndBendsIt) {
    pattern({{}, {.slide = true, .semitones = 5}, {.on = false}, {.slide = true}});
    const Signal sound = rig.play(93, 3.9 * kStep).left;
    // Step 1 slides, so the gate of step 0 does not close at 0.5 but runs on to 1.5. Step 3 has a
    // rest before it and starts a gate of its own.
    expectGates(sound, {0, 1.5, 3, 3.5});
    // After 22 ms the gap of 5 semitones has shrunk to 5 / e, or 1.84, so the note stands at
    // 96.16.
    EXPECT_NEAR(noteAt(sound, 1 + 0.022 / kStep), 98 - 5 / std::numbers::e, 0.1);
    EXPECT_NEAR(noteAt(sound, 3.1), 93, 0.05) << "nothing to slide from after a rest";
}

TEST_F(Sequence, SwitchingItOffLetsTheHeldKeySoundAgain) {
    pattern({{.semitones = 12}});
    // The gate closed at 0.5, so the step is already silent at 0.8 and whatever sounds next is the
    // held key, without the step's 12 semitones.
    rig.play(93, 0.8 * kStep);
    rig.set({{Param::Sequencer, Switch::Off}});
    const Signal sound = rig.render(2 * kStep).left;
    expectGates(sound, {0});
    EXPECT_NEAR(noteAt(sound, 1), 93, 0.05);
}

TEST_F(Sequence, ALockedRetriggerJumpsThePhaseWithoutAClick) {
    pattern({{}}, {{Param::SequencerGate, 100}, {Param::UnisonPhaseLock, 1}});
    const Signal sound = rig.play(46, 6 * kStep).left;
    // A sine at note 46, 116.5 Hz, moves by at most 0.017 of its peak from one sample to the next,
    // so 0.05 lets the wave itself pass.
    EXPECT_LT(test::largestStep(sound), 0.05 * test::peak(sound));
    const auto step = [&sound](int i) { return test::between(sound, (i + 0.1) * kStep, (i + 0.5) * kStep, kRate); };
    // A step holds 14.57 cycles of this note. A phase that ran on would be more than half a cycle
    // off at step 1, and the correlation would turn negative.
    for (int i = 1; i < 6; ++i) EXPECT_GT(test::correlation(step(0), step(i)), 0.95) << i;
}

TEST_F(Sequence, InMonoItWalksTheHeldKeysAndWaitsAMomentForALateOne) {
    for (const double late : {0.02, 0.04}) {
        pattern(std::vector<Step>(4), {{Param::VoiceMode, VoiceMode::Mono}, {Param::SequencerGate, 90}});
        // The second pass reuses the rig with three keys still down, so its expected 93 at step 0
        // relies on a fresh start here.
        rig->setSampleRate(kRate);
        rig.play(93, late);
        rig.press(89);
        rig.press(96);
        const Signal sound = rig.render(3 * kStep).left;
        // Keys that follow within 20 ms still count for the first step, so the walk begins at the
        // lowest, 89. After 40 ms step 0 already belongs to 93, and the walk goes up to 96 and
        // wraps to 89.
        const std::vector<int> expected = late < 0.03 ? std::vector{89, 93, 96} : std::vector{93, 96, 89};
        for (int step = 0; step < 3; ++step) EXPECT_NEAR(noteAt(sound, step + 0.3), expected[step], 0.05) << late;
    }
}

} // namespace
} // namespace engine
