#include "tests/support/EffectsRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

using namespace test;

EffectsRig::Values chorus(ChorusType kind, double rate, double depth) {
    return {{Param::ChorusType, static_cast<int>(kind)},
            {Param::ChorusRate, rate},
            {Param::ChorusDepth, depth},
            {Param::ChorusMix, 1}};
}

TEST(Chorus, EachKindHasItsDelayAndItsBalanceOfDryAndWet) {
    using enum ChorusType;
    const struct {
        ChorusType kind;
        double delayMs, dry, wet;
    } kCases[] = {{Wide, 7.5, 0.76, 0.8},           {June1, 3.4, 0.62, 0.79},          {June2, 3.4, 0.62, 0.79},
                  {JuneBoth, 3.43, 0.62, 0.79},     {Jove4, 7.2, 0.6, 0.74 * 1.25},    {Solana, 5, 0, 0.95 * 1.55},
                  {Polyhex, 8.5, 0.3, 0.88 * 1.65}, {CSharp80, 4.6, 0.55, 0.78 * 1.2}, {SpaceD, 6.5, 0.8, 0.62 * 0.45}};
    for (const auto& [kind, delayMs, dry, wet] : kCases) {
        SCOPED_TRACE(static_cast<int>(kind));
        EffectsRig rig(chorus(kind, 0.5, 0));
        const auto response = rig.impulseResponse(0.03);
        for (const Signal& side : {response.left, response.right}) {
            EXPECT_NEAR(side[0], dry, 1e-3);
            EXPECT_NEAR(std::accumulate(side.begin() + 1, side.end(), 0.0), wet, 1e-3);
        }
        EXPECT_NEAR(onset(Samples(response.left).subspan(1), 1e-3) + 1, delayMs * rig.rate / 1000 - 1, 1);
    }
}

TEST(Chorus, TriangleKindsDetuneTheSidesApartByTheirSwingAndRate) {
    const struct {
        ChorusType kind;
        double rate, depth, swingMs, hertz;
    } kCases[] = {{ChorusType::Wide, 1, 0.5, 1.75, 1},
                  {ChorusType::June1, 0.5, 0.5, 1.87, 0.513},
                  {ChorusType::June2, 0.5, 0.25, 0.935, 0.863},
                  {ChorusType::June1, 1, 1, 2.9, 1.026}};
    for (const auto& [kind, rate, depth, swingMs, hertz] : kCases) {
        EffectsRig rig(chorus(kind, rate, depth));
        // The left delay grows for the first half cycle, which lowers its pitch.
        const auto [left, right] = rig.run(sine(5000, 0.3, 0.3, rig.rate));
        const double shift = 5000 * 4 * hertz * swingMs / 1000;
        const double margin = 0.7 * shift;
        EXPECT_NEAR(Spectrum(left, rig.rate).strongest(4800, 5000 - margin), 5000 - shift, 1);
        EXPECT_NEAR(Spectrum(right, rig.rate).strongest(5000 + margin, 5200), 5000 + shift, 1);
    }
}

TEST(Chorus, OnlyOneKindWobblesItsSidesAgainstEachOther) {
    for (const ChorusType kind : {ChorusType::CSharp80, ChorusType::Jove4}) {
        EffectsRig rig(chorus(kind, 0.5, 0.5));
        const auto [left, right] = rig.run(Signal(static_cast<std::size_t>(rig.rate), 1.0f));
        double lean = 0;
        for (std::size_t i = 1000; i < left.size(); ++i)
            lean = std::max<double>(lean, (left[i] - right[i]) / (left[i] + right[i]));
        EXPECT_NEAR(lean, kind == ChorusType::CSharp80 ? 0.16 : 0, 1e-3);
    }
}

TEST(Chorus, KindsChangeWithoutAClick) {
    EffectsRig rig(chorus(ChorusType::Wide, 0.5, 0.5));
    rig.automation = [&](double seconds) { rig.choose(Param::ChorusType, static_cast<int>(seconds / 0.053) % 9); };
    const Signal input = sine(100, 0.5, 1, rig.rate);
    EXPECT_LT(largestStep(rig.run(input).left), 2 * largestStep(input));
}

TEST(Chorus, WakingInTheMiddleOfANoteMakesNoClick) {
    // A sleeping chorus's lines hold silence, or what it heard before it slept. What it records on waking must not
    // meet that in a step, or its taps play the step a few milliseconds later, when the wet level has risen.
    for (int kind = 0; kind <= static_cast<int>(ChorusType::SpaceD); ++kind) {
        for (const bool heardBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << kind << (heardBefore ? " after a sleep" : " from the start"));
            EffectsRig rig({{Param::ChorusType, kind}, {Param::ChorusMix, 0}});
            rig.automation = [&](double seconds) {
                const bool on = heardBefore ? seconds < 0.2 || seconds > 0.5 : seconds > 0.1025;
                rig.patch[Param::ChorusMix] = on ? 1.0f : 0.0f;
            };
            const Signal input = sine(113, 0.5, 0.8, rig.rate);
            const auto [left, right] = rig.run(input);
            EXPECT_LT(std::max(largestStep(left), largestStep(right)), 2 * largestStep(input));
        }
    }
}

TEST(Chorus, AnImpulseOnTheSampleItWakesOnComesBackUpright) {
    // Waking joins the lines to the input without a step, measured against the input a sample before.
    EffectsRig rig;
    int chunk = 0;
    rig.automation = [&](double) {
        if (chunk++ == 10) rig.set({{Param::ChorusMix, 1}});
    };
    Signal impulse(static_cast<std::size_t>(0.05 * rig.rate));
    impulse[10 * kChunkSamples] = 0.5f;
    const Signal left = rig.run(impulse).left;
    const Samples wet = Samples(left).subspan(10 * kChunkSamples + 1);
    EXPECT_GT(peak(wet), 0.02);
    EXPECT_GT(*std::ranges::min_element(wet), -1e-6f);
}

TEST(Chorus, AChangeOfKindTakesFourMillisecondsOutAndFourIn) {
    // At 48 and 96 kHz the 4 ms fades are exactly 12 and 24 chunks; at 44.1 kHz each takes the 12th chunk to finish.
    const struct {
        double rate;
        int chunks;
    } kCases[] = {{44100, 24}, {48000, 24}, {96000, 48}};
    for (const auto& [rate, chunks] : kCases) {
        EffectsRig rig(chorus(ChorusType::Wide, 0.5, 0.5), rate);
        constexpr int kChangeChunk = 20;
        int chunk = 0;
        rig.automation = [&](double) {
            if (chunk++ == kChangeChunk) rig.choose(Param::ChorusType, static_cast<int>(ChorusType::Solana));
        };
        // A steady input reads the same from every tap, so once the new kind is fully in the output stands still.
        const Signal output = rig.run(Signal(static_cast<std::size_t>(0.1 * rate), 0.5f)).left;
        const auto unsettled = std::ranges::find_if(output.rbegin(), output.rend(),
                                                    [&](float x) { return std::abs(x - output.back()) > 1e-6f; });
        EXPECT_EQ(output.rend() - unsettled, (kChangeChunk + chunks) * kChunkSamples - 1) << rate << " Hz";
    }
}

} // namespace
} // namespace engine
