/*
 * Checks the phaser by where its notches fall, how its two sides move against each other and which
 * side pan leaves alone. Expected notch frequencies come from notchHertz, a closed form computed
 * independently of the effect.
 */
#include "engine/dsp/Math.h"
#include "tests/support/EffectsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace test;

/// Six all-pass stages turning at `corner` cancel the dry signal where each turns the phase by 30, 90 or 150 degrees.
double notchHertz(double corner, double degrees, double rate) {
    // Each stage turns by 2 atan(tan(pi f / rate) / tan(pi corner / rate)), solved here for f;
    // halving the angle gives pi / 360. At 90 degrees the result is the corner.
    return rate / kPi * std::atan(std::tan(kPi * corner / rate) * std::tan(degrees * kPi / 360));
}

TEST(Phaser, AtRestItHasThreeNotchesAndFeedbackLiftsThePeaksBetween) {
    EffectsRig rig({{Param::PhaserMix, 1}, {Param::PhaserDepth, 0}, {Param::PhaserFeedback, 0}});
    for (const double degrees : {30, 90, 150}) EXPECT_LT(rig.gainAt(notchHertz(700, degrees, rig.rate)), -60);
    const double between = notchHertz(700, 60, rig.rate);
    EXPECT_NEAR(rig.gainAt(between), 0, 0.01);
    rig.set({{Param::PhaserFeedback, 0.5}});
    // At 60 degrees six stages make a full turn, so the loop adds in phase: 0.5 + 0.5 / 0.575 =
    // 1.37, or 2.7 dB.
    EXPECT_NEAR(rig.gainAt(between, 0.01), decibels(0.5 + 0.5 / (1 - 0.425)), 0.1);
}

TEST(Phaser, RightSweepsAQuarterCycleAheadOfLeft) {
    EffectsRig rig({{Param::PhaserMix, 1}, {Param::PhaserRate, 1}, {Param::PhaserDepth, 1}});
    const auto [left, right] = rig.run(sine(1000, 0.2, 1.5, rig.rate));
    const auto level = [&](const Signal& side, double at) { return rms(between(side, at, at + 0.01, rig.rate)); };
    double apart = 0;
    for (int step = 1; step <= 20; ++step) {
        const double at = 0.05 * step;
        EXPECT_NEAR(level(right, at), level(left, at + 0.25), 0.002);
        apart = std::max(apart, std::abs(level(right, at) - level(left, at)));
    }
    // Without a sweep the comparison in the loop would pass as well.
    EXPECT_GT(apart, 0.05);
}

TEST(Phaser, PanSparesTheFarSide) {
    for (const double pan : {-1, 1}) {
        EffectsRig rig({{Param::PhaserMix, 1}, {Param::PhaserPan, pan}});
        const Signal input = noise(0.3, 0.05, rig.rate);
        const auto [left, right] = rig.run(input);
        EXPECT_EQ(left == input, pan > 0);
        EXPECT_EQ(right == input, pan < 0);
    }
}

} // namespace
} // namespace engine
