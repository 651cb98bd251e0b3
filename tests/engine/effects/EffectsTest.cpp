/*
 * Checks what the effect units share: the order word, the fade around an order change, switching
 * units in and out, flushing, and recovery from values that are not finite. Most cases render a
 * known signal through an EffectsRig and compare it with the input, or with a second rig that took
 * another path. Storing an order only requests it; the chain changes over during later rendering,
 * unless installOrder is called. Where a unit must leave no trace the comparison is exact, not
 * within a tolerance.
 */
#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "tests/support/Allocations.h"
#include "tests/support/EffectsRig.h"
#include "tests/support/Sanitized.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

using namespace test;

constexpr FxOrder kReversed{6, 5, 4, 3, 2, 1, 0};

TEST(FxOrderWord, TakesOnlyOrdersThatNameEveryEffectOnce) {
    FxOrderWord order;
    EXPECT_FALSE(order.store({0, 1, 2, 3, 4, 5, 5}));
    EXPECT_FALSE(order.store({0, 1, 2, 3, 4, 5, 7}));
    // Both refused stores left the word alone: 5 came twice, then 7 went past the last unit, 6.
    // Four bits hold each place, the first place lowest, so this reads 0, 1, 2, 3, 4, 6, 5.
    EXPECT_EQ(order.word(), 0x05643210U);
    EXPECT_TRUE(order.store(kReversed));
    EXPECT_EQ(order.word(), 0x00123456U);
    EXPECT_EQ(order.load(), kReversed);
}

TEST(Effects, IdleChainPassesItsInputEvenThroughAnOrderChange) {
    EffectsRig rig;
    const Signal input = noise(0.5, 0.05, rig.rate);
    rig.effects.order.store(kReversed);
    // Exact equality: with no unit on, the order change must not fade the signal either.
    EXPECT_EQ(rig.run(input).left, input);
}

TEST(Effects, UnitsRunInTheRequestedOrder) {
    const auto thirdHarmonic = [](const FxOrder& order) {
        // Distortion makes 1200 Hz from 400 Hz. Ahead of the equalizer that harmonic meets the cut
        // at 500 Hz; behind it, the harmonic stays.
        EffectsRig rig({{Param::DistortionMix, 1}, {Param::EqHighCut, 500}});
        rig.effects.order.store(order);
        return decibels(amplitudeAt(rig.run(sine(400, 0.5, 0.5, rig.rate)).left, 1200, rig.rate));
    };
    EXPECT_GT(thirdHarmonic(kReversed), thirdHarmonic(kFxDefault) + 25);
}

TEST(Effects, OrderChangeDipsForFiveMillisecondsEachWay) {
    // The delay's first echo is far off, so a constant input shows the gain of the dip alone.
    EffectsRig rig({{Param::DelayMix, 1}});
    const Signal ones(512, 1.0f);
    rig.effects.order.store(kReversed);
    const Signal gain = rig.run(ones).right;
    // 5 ms is 220.5 samples, so the fall takes 14 chunks of 16, or 224 samples, and the climb
    // another 14.
    EXPECT_NEAR(gain[14 * 16 - 1], 0, 1e-6);
    EXPECT_NEAR(gain[28 * 16 - 1], 1, 1e-6);
    EXPECT_NEAR(largestStep(gain), 1 / 220.5, 1e-5);

    rig.effects.order.store(kFxDefault);
    rig.automation = [&](double seconds) {
        // By 2 ms the gain has fallen to about 1 - 2 / 5 = 0.6, so turning back at the next chunk
        // keeps it above one half.
        if (seconds > 0.002) rig.effects.order.store(kReversed);
    };
    EXPECT_GT(std::ranges::min(rig.run(ones).left), 0.5f) << "a change taken back turns round before silence";

    // Without this the callback would ask for the reversed order again during the last run.
    rig.automation = nullptr;
    rig.effects.order.store(kFxDefault);
    rig.effects.installOrder();
    EXPECT_EQ(rig.run(ones).left, ones);
}

TEST(Effects, OrderChangeDipLastsItsWholeChunksAtEveryRate) {
    // 5 ms of 16-sample chunks, the last of them perhaps cut short at the bottom; the very next chunk climbs.
    for (const auto& [rate, chunks] : {std::pair{44100.0, 14}, {48000.0, 15}, {96000.0, 30}}) {
        SCOPED_TRACE(rate);
        EffectsRig rig({{Param::DelayMix, 1}}, rate);
        rig.effects.order.store(kReversed);
        const Signal gain = rig.run(Signal(std::size_t(64 * chunks), 1.0f)).left;
        const auto end = [&](int chunk) { return gain[std::size_t(16 * chunk - 1)]; };
        EXPECT_GT(end(chunks - 1), 0.01f);
        EXPECT_NEAR(end(chunks), 0, 1e-6);
        EXPECT_NEAR(end(chunks + 1), 16 / (0.005 * rate), 1e-5);
        EXPECT_LT(end(2 * chunks - 1), 0.99f);
        EXPECT_NEAR(end(2 * chunks), 1, 1e-6);
    }
}

TEST(Effects, SwitchingAUnitOnAndOffIsSmoothAndLeavesNoTrace) {
    for (const Param mix : {Param::DistortionMix, Param::PhaserMix, Param::ChorusMix, Param::DelayMix, Param::ReverbMix,
                            Param::CompMix, Param::Eq}) {
        SCOPED_TRACE(index(mix));
        // The low shelf is set while the equalizer is off, so that turning its switch alone
        // changes the sound.
        EffectsRig rig({{Param::Eq, 0}, {Param::EqLowGain, -12}, {Param::DistortionDrive, 0.1}});
        rig.automation = [&](double seconds) { rig.patch[mix] = seconds > 0.1025 && seconds < 0.6025 ? 1.0f : 0.0f; };
        const Signal input = sine(100, 0.5, 1.0, rig.rate);
        const Signal output = rig.run(input).left;
        const double change = largestDifference(output, input);
        EXPECT_GT(change, 0.1);
        EXPECT_LT(largestStep(output), largestStep(input) + 0.05 * change);
        // The unit went off at 0.6025 s; by 0.75 s its fade and tail must be gone to the last bit.
        EXPECT_EQ(largestDifference(between(output, 0.75, 1, rig.rate), between(input, 0.75, 1, rig.rate)), 0);
    }
}

TEST(Effects, FlushDropsEveryTail) {
    EffectsRig rig(EffectsRig::everything());
    rig.choose(Param::ChorusType, ChorusType::Solana);
    rig.choose(Param::DelayFilter, DelayFilter::Lp24);
    rig.set({{Param::ReverbAir, 0.5}, {Param::DistortionTone, 0.5}});
    rig.run(noise(0.5, 0.5, rig.rate));
    rig.effects.flush();
    const auto [left, right] = rig.impulseResponse(0.5, 0);
    EXPECT_EQ(peak(left) + peak(right), 0);
}

// Whatever lets a value that is no number into a unit, it costs the unit that chunk and nothing after it: the unit
// then plays on just as one flushed at that moment would.
TEST(Effects, EachUnitHealsFromAValueThatIsNoNumberWithinOneChunk) {
    const std::vector<EffectsRig::Values> units{{{Param::DistortionMix, 1}},
                                                {{Param::PhaserMix, 1}, {Param::PhaserFeedback, 0.8}},
                                                {{Param::ChorusMix, 1}},
                                                {{Param::DelayMix, 0.5}, {Param::DelayFeedback, 0.7}},
                                                {{Param::ReverbMix, 0.5}, {Param::ReverbDecay, 8}},
                                                {{Param::CompMix, 1}},
                                                {{Param::Eq, 1}, {Param::EqLowCut, 40}, {Param::EqBell1Gain, -4}}};
    for (std::size_t unit = 0; unit < units.size(); ++unit) {
        for (const float poison : {NAN, -INFINITY}) {
            EffectsRig poisoned(units[unit]), clean(units[unit]);
            const Signal before = noise(0.5, 0.3, poisoned.rate);
            poisoned.run(before);
            clean.run(before);

            Signal chunk(kChunkSamples, 0.1f);
            chunk[5] = poison;
            EXPECT_EQ(poisoned.run(chunk).left, Signal(kChunkSamples)) << unit << " is silent for the chunk";
            // Gives this rig a chunk of the same length, so that both stand at the same moment
            // when their outputs are compared bit for bit.
            clean.run(Signal(kChunkSamples));
            clean.effects.flush();

            const Signal after = sine(300, 0.3, 0.5, poisoned.rate);
            const EffectsRig::Output healed = poisoned.run(after), expected = clean.run(after);
            EXPECT_EQ(healed.left, expected.left) << unit << " with " << poison;
            EXPECT_EQ(healed.right, expected.right) << unit << " with " << poison;
        }
    }
}

TEST(Effects, StayFiniteAndAllocateNothingAtTheirExtremes) {
    std::mt19937 dice(1);
    for (const double rate : {8000.0, 44100.0, 400000.0}) {
        EffectsRig rig({}, rate);
        // The kinds of distortion go round by 18, so a sanitized build meets each once per rate
        // and other builds four times.
        for (int round = 0; round < (kSanitized ? 18 : 72); ++round) {
            // Choices land anywhere in their range, in hundredths; other parameters take one end
            // or the other.
            for (const Param param : kAllParams)
                rig.patch[param] = toReal(param, isChoice(param) ? dice() % 101 / 100.0f : dice() % 2);
            rig.choose(Param::DistortionType, round % 18);
            Signal left = noise(4, 0.1, rate, dice());
            // Both buffers are made before the counted call, so that only allocations while
            // processing are counted.
            Signal right = left;
            ASSERT_EQ(allocationsIn([&] {
                          rig.process({left.data(), right.data(), static_cast<int>(left.size())});
                      }),
                      0);
            ASSERT_TRUE(allFinite(left) && allFinite(right)) << rate << " Hz, round " << round;
        }
    }
}

} // namespace
} // namespace engine
