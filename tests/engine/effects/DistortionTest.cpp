/*
 * Plays test tones through the distortion unit in an EffectsRig and measures the spectrum or peak
 * of what comes out. The static functions of Effects serve as the reference: shape against shapeF,
 * and curveAt applied sample by sample against the rendered sound. The last two cases move the
 * drive or change the kind through the rig's automation callback, which is given the time in
 * seconds, and bound the peak.
 */
#include "tests/support/EffectsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace test;

// The first test casts each number below this to a DistortionType, so the kinds must run from 0
// without gaps, and a kind numbered 18 goes unchecked there until this grows.
constexpr int kKinds = 18;

EffectsRig::Values distortion(DistortionType kind, double drive) {
    return {
        {Param::DistortionType, static_cast<int>(kind)}, {Param::DistortionDrive, drive}, {Param::DistortionMix, 1}};
}

TEST(Distortion, EveryAntiderivativeBelongsToItsCurve) {
    constexpr double kStep = 1e-4;
    for (int number = 0; number < kKinds; ++number) {
        const auto kind = static_cast<DistortionType>(number);
        // The intervals touch, so a jump between two pieces of an antiderivative cannot hide.
        for (int i = -25000; i < 25000; ++i) {
            const double y = 2 * kStep * i;
            // A central difference over 2e-4: a jump of only 4e-8 between two pieces adds 4e-8 /
            // 2e-4 = 2e-4 to the slope, the whole tolerance.
            const double slope = (Effects::shapeF(kind, y + kStep) - Effects::shapeF(kind, y - kStep)) / (2 * kStep);
            ASSERT_NEAR(slope, Effects::shape(kind, static_cast<float>(y)), 2e-4) << "kind " << number << " at " << y;
        }
    }
}

TEST(Distortion, HardAliasesLessThanPlainClipping) {
    EffectsRig rig(distortion(DistortionType::Hard, 0.6));
    const Signal input = sine(5000, 0.5, 0.5, rig.rate);
    Signal clipped = input;
    for (float& x : clipped) x = Effects::curveAt(DistortionType::Hard, 0.6f, x);

    // Whatever lies below the fundamental has folded down.
    const auto aliasing = [&](const Signal& signal) {
        const Spectrum spectrum(signal, rig.rate);
        // At 44100 Hz the ninth harmonic, 45000 Hz, folds to 900 Hz. Dividing by the power around
        // 5000 Hz makes the two signals comparable whatever their level.
        return 10 * std::log10(spectrum.power(100, 4800) / spectrum.power(4800, 5200));
    };
    EXPECT_LT(aliasing(rig.run(input).left), aliasing(clipped) - 15);
}

TEST(Distortion, KindsWithoutFiltersSoundAsTheyAreDrawn) {
    using enum DistortionType;
    constexpr float kDrive = 0.3f;
    const std::pair<DistortionType, double> kHeardOverDrawn[] = {
        {Warm, 1},        {Hard, 1},    {Fold, 0.5 / 0.9},     {Tube, 0.9165},
        {Diode, 1.0474},  {Fuzz, 0.69}, {Octave, 1.088 / 0.7}, {Zigzag, 0.85 / 0.8},
        {Bitcrush, 1.45}, {Console, 1}, {Rectify, 1},          {Bias, 1},
        {Squash, 1}};
    for (const auto& [kind, gain] : kHeardOverDrawn) {
        EffectsRig rig(distortion(kind, kDrive));
        Signal drawn = sine(210, 0.5, 0.5, rig.rate);
        const Signal heard = rig.run(drawn).left;
        // Overwrites the input, so the render above has to come first.
        for (float& x : drawn) x = Effects::curveAt(kind, kDrive, x);
        for (const double hertz : {210, 420, 630})
            EXPECT_NEAR(amplitudeAt(heard, hertz, rig.rate), gain * amplitudeAt(drawn, hertz, rig.rate), 0.005)
                << "kind " << static_cast<int>(kind) << " at " << hertz;
    }
}

TEST(Distortion, FilteredKindsShapeTheirOwnBand) {
    using enum DistortionType;
    const struct {
        DistortionType kind;
        double shapedHertz, sparedHertz;
    } kCases[] = {{Tape, 4000, 200}, {Overdrive, 2000, 40}, {Transformer, 80, 4000}, {Exciter, 4000, 100}};
    for (const auto& [kind, shapedHertz, sparedHertz] : kCases) {
        EffectsRig rig(distortion(kind, 0.4));
        const auto thirdHarmonic = [&](double hertz) {
            const Signal output = rig.run(sine(hertz, 0.05, 1, rig.rate)).left;
            return decibels(amplitudeAt(output, 3 * hertz, rig.rate) / amplitudeAt(output, hertz, rig.rate));
        };
        EXPECT_GT(thirdHarmonic(shapedHertz), thirdHarmonic(sparedHertz) + 6) << static_cast<int>(kind);
    }
}

TEST(Distortion, LoFiMirrorsItsInputAroundTheHoldRate) {
    EffectsRig rig(distortion(DistortionType::LoFi, 1));
    const Spectrum spectrum(rig.run(sine(100, 0.1, 1, rig.rate)).left, rig.rate);
    // 18000 / 2^4.2 is about 979 Hz, which puts the mirror image of 100 Hz at 879 Hz. The search
    // starts at 500 Hz to pass over the input itself.
    EXPECT_NEAR(spectrum.strongest(500, 5000), 18000 / std::exp2(4.2) - 100, 1);
}

TEST(Distortion, ToneIsATwoPoleLowPass) {
    EffectsRig rig(distortion(DistortionType::Hard, 0));
    const double open = rig.gainAt(350);
    rig.set({{Param::DistortionTone, 0}});
    // Two one-pole stages lose 3 dB each at their corner, hence 6 at 350 Hz; subtracting the open
    // gain leaves the tone filter alone.
    EXPECT_NEAR(rig.gainAt(350) - open, -6, 0.1);
}

TEST(Distortion, BitcrushDoesNotSpikeWhileItsDriveMoves) {
    EffectsRig rig(distortion(DistortionType::Bitcrush, 0));
    // Starts at the drive the rig was built with, 0, and sweeps to 1 and back about six times in
    // the second.
    rig.automation = [&](double seconds) { rig.set({{Param::DistortionDrive, 0.5 - 0.5 * std::cos(40 * seconds)}}); };
    EXPECT_LT(peak(rig.run(sine(55, 0.9, 1, rig.rate)).left), 3);
}

TEST(Distortion, ChangingKindUnderFullDriveDoesNotSpike) {
    for (const DistortionType next : {DistortionType::Bitcrush, DistortionType::Fold, DistortionType::Tube}) {
        EffectsRig rig(distortion(DistortionType::Warm, 1));
        rig.automation = [&](double seconds) {
            if (seconds > 0.1045) rig.choose(Param::DistortionType, next);
        };
        EXPECT_LT(peak(rig.run(sine(50, 0.8, 0.2, rig.rate)).left), 3) << static_cast<int>(next);
    }
}

} // namespace
} // namespace engine
