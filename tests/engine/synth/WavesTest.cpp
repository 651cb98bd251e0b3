/*
 * Checks the band-limited stacks built from a single cycle, the slot that fades from one stack to
 * another, and the ready-made cycles. Most checks measure single harmonics of a cycle. The slot's
 * tests depend on the order of its calls, as each request for a reference moves the fade on and
 * its flag marks the start of a block.
 */
#include "engine/dsp/Math.h"
#include "engine/synth/WaveSlot.h"
#include "tests/support/Meters.h"

#include <gtest/gtest.h>

#include <complex>

namespace engine {
namespace {

double harmonic(test::Samples cycle, int number) {
    std::complex<double> sum;
    // Correlates the cycle with a turning unit vector, so the amplitude comes out whatever the
    // phase: a full-scale sine answers 1 at its own number.
    for (std::size_t i = 0; i < cycle.size(); ++i)
        sum += std::polar(1.0, kTwoPi * number * i / cycle.size()) * double{cycle[i]};
    return 2 * std::abs(sum) / cycle.size();
}

test::Samples cycleOf(const WaveStack* stack, int level = 0) {
    // Leaves out what a level stores past its cycle, such as the last point that repeats the
    // first.
    return test::Samples(stack->level[level]).first(WaveStack::kLength);
}

TEST(WaveStack, EachLevelEndsAtItsHarmonicAndNeverAliasesWithinItsLimit) {
    constexpr std::array kTop{1023, 723, 511, 361, 255, 180, 127, 90, 63, 45, 31, 22, 15, 11, 7, 5, 3, 2, 1, 1};
    const WaveStack& saw = WaveSlot::plain();
    for (int k = 0; k < WaveStack::kLevels; ++k) {
        SCOPED_TRACE(k);
        const test::Samples cycle = cycleOf(&saw, k);
        EXPECT_NEAR(harmonic(cycle, 1), 2 / kPi, 1e-3);
        EXPECT_GT(harmonic(cycle, kTop[k]), k == 0 ? 1e-7 : k == 2 ? 5e-9 : 1e-5);
        EXPECT_LT(harmonic(cycle, kTop[k] + 1), 1e-8);
        EXPECT_EQ(saw.level[k].back(), cycle.front());
        // The limit is in cycles per sample, so the highest harmonic lands at half the sample rate
        // at most. The small excess allows for rounding.
        EXPECT_LE(WaveStack::limit(k) * kTop[k], 0.50001);
        // The choice just below a limit must not depend on the level used last.
        for (const int last : {0, k, WaveStack::kLevels - 1})
            EXPECT_EQ(WaveStack::levelFor(WaveStack::limit(k) * 0.99f, last), k);
    }
}

TEST(WaveSlot, CrossfadesToANewCycleWithoutItsOffsetAndBackToThePlainSaw) {
    WaveSlot slot;
    EXPECT_EQ(slot.ref(0.5f, true).current, &WaveSlot::plain());

    Cycle constant;
    constant.fill(0.7f);
    slot.set(constant);
    EXPECT_TRUE(slot.isDrawn());
    EXPECT_EQ(slot.cycle(), constant);
    const WaveRef fading = slot.ref(0.5f, true);
    EXPECT_EQ(fading.previous, &WaveSlot::plain());
    EXPECT_EQ(fading.fade, 0.5f);
    // A constant is all offset, so its stack is silent, although the slot still answers the cycle
    // as it was set.
    EXPECT_LT(test::peak(cycleOf(fading.current)), 1e-6);
    // 0.5 + 0.75 would be 1.25; the fade stops at 1.
    EXPECT_EQ(slot.ref(0.75f, true).fade, 1.0f);

    slot.reset();
    EXPECT_FALSE(slot.isDrawn());
    EXPECT_EQ(slot.cycle(), plainSaw());
    const WaveRef back = slot.ref(0.5f, true);
    EXPECT_EQ(back.previous, fading.current);
    EXPECT_EQ(back.current, &WaveSlot::plain());
}

TEST(WaveSlot, KeepsBothStacksOfAFadeUntilTheBlockThatEndedItIsOver) {
    WaveSlot slot;
    slot.set(presetWave(1));
    slot.ref(1.0f, true);
    slot.set(presetWave(2));
    const WaveRef early = slot.ref(0.6f, true);
    // Copies both stacks before the writes below, to show later that their contents have not
    // changed.
    const auto before = std::make_unique<std::array<WaveStack, 2>>(std::array{*early.previous, *early.current});

    // The fade ends in this block's second chunk, while the voices have yet to read its first.
    for (int wave = 3; wave <= 7; ++wave) {
        // The first of these calls ends the fade, as 0.6 + 0.6 passes 1. Still, none of the five
        // waves set here may take over or reuse a stack before a new block begins.
        EXPECT_EQ(slot.ref(0.6f, false).current, early.current);
        slot.set(presetWave(wave));
    }
    EXPECT_TRUE(early.previous->level == (*before)[0].level);
    EXPECT_TRUE(early.current->level == (*before)[1].level);

    const test::Samples newest = cycleOf(slot.ref(0.1f, true).current);
    EXPECT_NEAR(harmonic(newest, 3) / harmonic(newest, 1), 0.45, 0.001) << "wave 7, not one of those it overtook";
}

TEST(Waves, ReadyMadeCyclesAreAtFullScaleAndAllDifferent) {
    EXPECT_EQ(test::peak(presetWave(0)), 0);
    std::vector<Cycle> waves;
    for (int index = 1; index <= 26; ++index) {
        const Cycle wave = presetWave(index);
        EXPECT_EQ(test::peak(wave), 1) << index;
        // Compares each wave with all those before it, so every one of the 325 pairs is covered
        // once.
        for (const Cycle& other : waves) EXPECT_GT(test::largestDifference(wave, other), 0.02) << index;
        waves.push_back(wave);
    }
    // An index past the end answers the last wave.
    EXPECT_EQ(presetWave(99), waves.back());
}

TEST(Waves, SungVowelsPeakAtTheirFirstFormantAndStopAt9kHz) {
    struct Case {
        int index;
        int strongest;
        int highest;
    };
    // A tenor's A (650 Hz) and I (290 Hz) over 130.81 Hz; a soprano's A (800 Hz) over 261.63 Hz.
    for (const auto& [index, strongest, highest] : {Case{17, 5, 68}, {19, 2, 68}, {22, 3, 34}}) {
        const Cycle wave = presetWave(index);
        for (int number = 1; number <= highest; ++number)
            EXPECT_LE(harmonic(wave, number), harmonic(wave, strongest)) << index << " at " << number;
        EXPECT_GT(harmonic(wave, highest), 1e-5);
        EXPECT_LT(harmonic(wave, highest + 1), 1e-7);
    }
}

} // namespace
} // namespace engine
