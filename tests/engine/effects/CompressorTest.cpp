/*
 * Sends tones through a rig with the compressor switched on and compares gains, meters and hold
 * times with values worked out by hand. Most tests keep to one band, either by spreading the
 * crossovers wide or by choosing a tone well inside a band. A rig keeps its state between runs, so
 * tests that measure twice continue from where the last run ended.
 */
#include "tests/support/EffectsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace test;

/// The same setting for all three bands, named by the low band's parameter.
void setBands(EffectsRig& rig, const EffectsRig::Values& values) {
    // Relies on Param listing the bands one after another, six parameters each and in the same
    // order: adding 6 to the low ratio gives the mid ratio, adding 12 the high one.
    for (const auto& [low, value] : values)
        for (int band = 0; band < 3; ++band) rig.set({{static_cast<Param>(index(low) + 6 * band), value}});
}

// Decibels to linear amplitude: -20 gives 0.1, and -6 about 0.501.
double amplitudeOf(double level) {
    return std::pow(10, level / 20);
}

/// Crossovers so far apart that a tone in the middle lies wholly in the mid band.
const EffectsRig::Values kWideMid{
    {Param::CompMix, 1}, {Param::CompLowCrossover, 20}, {Param::CompHighCrossover, 18000}};

TEST(Compressor, IsFlatAtRatioOne) {
    // The second pair has its crossovers in reverse order, and the bands must still add up flat.
    for (const auto& [low, high] : {std::pair{120, 2500}, {2000, 200}}) {
        EffectsRig rig({{Param::CompMix, 1}, {Param::CompLowCrossover, low}, {Param::CompHighCrossover, high}});
        setBands(rig, {{Param::CompLowRatio, 1}});
        for (const double hertz : {30, 120, 600, 2500, 3000, 15000}) EXPECT_NEAR(rig.gainAt(hertz, 0.8), 0, 0.05);
    }
}

TEST(Compressor, FollowsItsStaticCurve) {
    // The plain cases fit a threshold of -18 dB at 4:1: a level of -6 is 12 over, and three
    // quarters of that, 9 dB, is taken off. With a 12 dB knee the gain at the threshold itself is
    // -0.75 * 6 * 6 / 24 = -1.125. Push raises the level by 12 before the curve, so 12 - 9 leaves
    // 3. Makeup and output add up to -9 + 5 - 2 = -6.
    const struct {
        const char* name;
        EffectsRig::Values values;
        double level, gain;
    } kCases[] = {
        {"below the threshold", {}, -30, 0},
        {"4:1", {}, -6, -9},
        {"20:1", {{Param::CompMidRatio, 20}, {Param::CompMidThreshold, -40}}, 0, -38},
        {"hard knee", {{Param::CompKnee, 0}}, -18.5, 0},
        {"soft knee", {{Param::CompKnee, 12}}, -18, -1.125},
        {"push", {{Param::CompPush, 12}}, -18, 3},
        {"makeup and output", {{Param::CompMidGain, 5}, {Param::CompOutput, -2}}, -6, -6},
        {"half mix", {{Param::CompMix, 0.5}}, -6, decibels(0.5 + 0.5 * amplitudeOf(-9))},
        {"upward", {{Param::CompMidUpward, 0.5}}, -38, 8},
        {"upward at its limit", {{Param::CompMidUpward, 1}}, -58, 24},
        {"upward fading out", {{Param::CompMidUpward, 1}}, -78, 6},
    };
    for (const auto& [name, values, level, gain] : kCases) {
        EffectsRig rig(kWideMid);
        rig.set({{Param::CompMidRelease, 20}});
        // Set last, so that a case's own values win, as the half mix does over the full mix in
        // kWideMid.
        rig.set(values);
        EXPECT_NEAR(rig.gainAt(1000, amplitudeOf(level)), gain, 0.05) << name;
    }
}

TEST(Compressor, MetersShowAttackAndReleaseAndRestWhenOff) {
    EffectsRig rig(kWideMid);
    const Compressor& compressor = rig.effects.compressor;
    rig.set({{Param::CompMidAttack, 100}, {Param::CompMidRelease, 1000}});
    rig.run(sine(1000, amplitudeOf(-6), 0.1, rig.rate));
    EXPECT_NEAR(compressor.levelMeters[1], -6, 0.2);
    const double reached = compressor.gainMeters[1];
    // The tone lasts 100 ms, exactly one attack time, so the gain has covered 63 % of its way to
    // -9 dB, about -5.7.
    EXPECT_NEAR(reached, -9 * (1 - std::exp(-1)), 0.15);
    // An impulse of height 0 is a second of silence, one release time, after which 37 % of the
    // reduction is left.
    rig.impulseResponse(1, 0);
    EXPECT_NEAR(compressor.gainMeters[1], reached * std::exp(-1), 0.1);
    EXPECT_NEAR(compressor.levelMeters[2], -120, 0.01);

    rig.set({{Param::CompMix, 0}});
    // Long enough for the switched-off unit to fade out, after which its meters must read exactly
    // their idle values.
    rig.impulseResponse(0.15, 0);
    EXPECT_EQ(compressor.levelMeters[1], Compressor::kIdleLevel);
    EXPECT_EQ(compressor.gainMeters[1], 0);
}

TEST(Compressor, EachBandHoldsItsLastCrestForItsOwnTime) {
    // After the last crest a band's level stands still for 15, 3 or 1 ms, counted in samples and so rounded up to whole
    // chunks, then falls.
    constexpr std::array kBandHertz{50.0, 600.0, 8000.0};
    // A chunk is 16 samples. At 44.1 kHz, 15 ms are 661.5 samples or 41.3 chunks, which makes 42;
    // at 48 kHz they are 720 samples, exactly 45.
    const struct {
        double rate;
        std::array<int, 3> heldChunks;
    } kCases[] = {{44100, {42, 9, 3}}, {48000, {45, 9, 3}}, {96000, {90, 18, 6}}};
    for (const auto& [rate, heldChunks] : kCases) {
        for (std::size_t band = 0; band < 3; ++band) {
            EffectsRig rig({{Param::CompMix, 1}}, rate);
            std::vector<float> levels;
            // Runs once per chunk, so the index of a level counts chunks.
            rig.automation = [&](double) { levels.push_back(rig.effects.compressor.levelMeters[band]); };
            // Swelling, so that every crest is the highest yet and the last one is seen.
            Signal burst = sine(kBandHertz[band], 0.5, 0.1, rate);
            for (std::size_t i = 0; i < burst.size(); ++i) burst[i] *= float(i) / float(burst.size());
            // Adds silence twice as long as the burst, in which the level can be held and then
            // fall.
            burst.resize(burst.size() * 3);
            rig.run(burst);

            std::size_t crest = 0;
            // Ends up at the last chunk in which the level still rose; the equal levels after it
            // are the hold.
            for (std::size_t k = 1; k < levels.size(); ++k)
                if (levels[k] > levels[k - 1]) crest = k;
            int held = 0;
            while (crest + held + 1 < levels.size() && levels[crest + held + 1] == levels[crest]) ++held;
            EXPECT_EQ(held, heldChunks[band]) << "band " << band << " at " << rate << " Hz";
            // Makes sure that the hold ended and the level did fall.
            EXPECT_LT(levels.back(), levels[crest] - 20);
        }
    }
}

TEST(Compressor, SoloPlaysOneBandWithCrossoversAtMinusSixDecibels) {
    EffectsRig rig({{Param::CompMix, 1}});
    constexpr std::array kBandHertz{30.0, 550.0, 12000.0};
    for (int solo = 0; solo < 3; ++solo) {
        rig.effects.compressor.solo = solo;
        for (int band = 0; band < 3; ++band) {
            // At -40 dB the tone stays below the threshold, so only the crossovers shape the gain.
            const double gain = rig.gainAt(kBandHertz[band], 0.01);
            EXPECT_TRUE(band == solo ? gain > -0.1 : gain < -45) << "band " << band << " solo " << solo << ": " << gain;
        }
        // At a crossover each of the two bands passes half the amplitude, -6.02 dB. The low band
        // is measured at the lower split, the other two at the upper one.
        EXPECT_NEAR(rig.gainAt(solo == 0 ? 120 : 2500, 0.01), -6.02, 0.05);
    }
    rig.set({{Param::CompLowCrossover, 2000}, {Param::CompHighCrossover, 200}});
    // The loop left solo on the high band. That band also passes the lower split at 2 kHz, which
    // still takes 1.52 dB at 3 kHz.
    EXPECT_NEAR(rig.gainAt(3000, 0.01), -6.02 - 1.52, 0.05) << "the upper split is pushed up to 3 kHz";
}

TEST(Compressor, OneLoudSideTurnsBothDownWithoutLeaking) {
    EffectsRig rig(kWideMid);
    // The quiet left tone lies below the threshold by itself. It can only lose 9 dB through the
    // loud right side, and the different pitches tell a shared gain from sound leaking across.
    const auto [left, right] = rig.run(sine(700, 0.01, 0.6, rig.rate), sine(1000, amplitudeOf(-6), 0.6, rig.rate));
    // Leaves out the first 0.3 s, in which the gain is still settling.
    const Samples settled = between(left, 0.3, 0.6, rig.rate);
    EXPECT_NEAR(decibels(amplitudeAt(settled, 700, rig.rate) / 0.01), -9, 0.05);
    EXPECT_LT(amplitudeAt(settled, 1000, rig.rate), 1e-5);
}

} // namespace
} // namespace engine
