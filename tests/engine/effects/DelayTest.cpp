#include "tests/support/EffectsRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace engine {
namespace {

using namespace test;

EffectsRig::Values freeDelay(double milliseconds, DelayRouting routing, DelayFilter filter = DelayFilter::Soft) {
    return {{Param::DelayMix, 1},
            {Param::DelayTime, static_cast<int>(DelayTime::Free)},
            {Param::DelayFreeTime, milliseconds},
            {Param::DelayRouting, static_cast<int>(routing)},
            {Param::DelayFilter, static_cast<int>(filter)}};
}

TEST(Delay, FirstEchoLandsOnTheSyncedOrFreeTime) {
    using enum DelayTime;
    const struct {
        DelayTime time;
        double tempo, rate, seconds;
    } kCases[] = {{Sixteenth, 120, 44100, 0.125},    {EighthTriplet, 100, 44100, 0.2},
                  {Eighth, 150, 96000, 0.2},         {EighthDotted, 120, 44100, 0.375},
                  {QuarterTriplet, 100, 44100, 0.4}, {Quarter, 0, 8000, 3},
                  {QuarterDotted, 180, 44100, 0.5},  {Half, 20, 8000, 4},
                  {Free, 120, 44100, 0.001},         {Free, 120, 8000, 32 / 8000.0}};
    for (const auto& [time, tempo, rate, seconds] : kCases) {
        EffectsRig rig(freeDelay(1, DelayRouting::Stereo), rate);
        rig.choose(Param::DelayTime, time);
        rig.tempo = tempo;
        rig.effects.flush();
        const Signal left = rig.impulseResponse(seconds + 0.01).left;
        EXPECT_EQ(left[0], 1.0f);
        EXPECT_NEAR(onset(Samples(left).subspan(1), 0.05) + 1, seconds * rate, 1) << static_cast<int>(time);
    }
}

TEST(Delay, RoutingsPlaceTheEchoesOfALeftSound) {
    constexpr double kKept = 0.5 * 0.95;
    const struct {
        DelayRouting routing;
        std::array<double, 3> left, right;
    } kCases[] = {
        {DelayRouting::PingPong, {0.5, 0, 0.5 * kKept * kKept}, {0, 0.5 * kKept, 0}},
        {DelayRouting::Stereo, {1, kKept, kKept * kKept}, {0, 0, 0}},
        {DelayRouting::Mono, {0.5, 0.5 * kKept, 0.5 * kKept * kKept}, {0.5, 0.5 * kKept, 0.5 * kKept * kKept}}};
    for (const auto& [routing, left, right] : kCases) {
        EffectsRig rig(freeDelay(100, routing, DelayFilter::Lp12));
        rig.set({{Param::DelayFeedback, 0.5}, {Param::DelayFilterCutoff, 20000}, {Param::DelayFilterResonance, 0}});
        Signal burst = sine(1000, 0.05, 0.02, rig.rate);
        burst.resize(static_cast<std::size_t>(0.4 * rig.rate));
        const auto output = rig.run(burst, Signal(burst.size()));
        for (std::size_t echo = 0; echo < 3; ++echo) {
            const double at = 0.1 * static_cast<double>(echo + 1);
            const auto level = [&](Samples side) { return rms(between(side, at, at + 0.02, rig.rate)); };
            const double sent = rms(between(burst, 0, 0.02, rig.rate));
            EXPECT_NEAR(level(output.left) / sent, left[echo], 0.005) << static_cast<int>(routing);
            EXPECT_NEAR(level(output.right) / sent, right[echo], 0.005) << static_cast<int>(routing);
        }
    }
}

TEST(Delay, FiltersColourTheEcho) {
    using enum DelayFilter;
    const struct {
        DelayFilter filter;
        double hertz, decibels;
    } kCases[] = {{Soft, 800, -3.1},  {Lp12, 800, -3}, {Lp12, 3200, -24.4}, {Lp24, 3200, -49.2}, {Hp12, 200, -24.1},
                  {Hp24, 200, -48.6}, {Band, 800, 0},  {Band, 200, -9.1},   {Notch, 200, -0.6},  {Notch, 790, -35}};
    for (const auto& [filter, hertz, expected] : kCases) {
        EffectsRig rig(freeDelay(500, DelayRouting::Stereo, filter));
        rig.set({{Param::DelayTone, 0}, {Param::DelayFilterCutoff, 800}, {Param::DelayFilterResonance, 0}});
        Signal input = sine(hertz, 0.05, 0.5, rig.rate);
        input.resize(2 * input.size());
        const double echo = amplitudeAt(between(rig.run(input).left, 0.6, 1, rig.rate), hertz, rig.rate);
        EXPECT_NEAR(decibels(echo / 0.05), expected, 0.3) << static_cast<int>(filter) << " at " << hertz;
    }
}

TEST(Delay, FullFeedbackAndResonanceSaturateInsteadOfRunningAway) {
    for (int filter = 0; filter <= static_cast<int>(DelayFilter::Notch); ++filter) {
        EffectsRig rig(freeDelay(5, DelayRouting::Stereo, static_cast<DelayFilter>(filter)));
        rig.set({{Param::DelayFeedback, 1}, {Param::DelayFilterResonance, 1}});
        EXPECT_LT(peak(rig.run(sine(2000, 1, 0.5, rig.rate)).left), 10) << filter;
    }
}

TEST(Delay, TimeRoutingAndFilterChangeWithoutAClick) {
    EffectsRig rig(freeDelay(50, DelayRouting::PingPong));
    rig.automation = [&](double seconds) {
        const int turn = static_cast<int>(seconds / 0.107);
        rig.choose(Param::DelayFilter, turn % 7);
        rig.set({{Param::DelayFreeTime, turn % 2 == 0 ? 50 : 65}});
    };
    rig.set({{Param::DelayFeedback, 0}});
    const Signal input = sine(100, 0.5, 1, rig.rate);
    EXPECT_LT(largestStep(rig.run(input).left), 3 * largestStep(input));

    rig.automation = [&](double seconds) {
        rig.choose(Param::DelayRouting, seconds < 0.1025 ? DelayRouting::PingPong : DelayRouting::Mono);
    };
    EXPECT_LT(largestStep(rig.run(input).right), 3 * largestStep(input));
}

TEST(Delay, InMonoEachSideKeepsItsOwnDcBlocker) {
    // A stereo echo of a level on the right alone leaves that level in the right side's DC blocker, none in the left's.
    // Mono then plays the silent left line on both sides: the right side lets go of its own level as a first-order
    // decay at 120 Hz, which it could not do with the left's empty state.
    EffectsRig rig(freeDelay(50, DelayRouting::Stereo), 48000);
    rig.set({{Param::DelayFeedback, 0}, {Param::DelayTone, 1}});
    constexpr std::size_t kSwitch = 24000;
    std::size_t done = 0;
    rig.automation = [&](double) {
        if (done == kSwitch) rig.choose(Param::DelayRouting, DelayRouting::Mono);
        done += kChunkSamples;
    };
    Signal right(kSwitch, 0.5f);
    right.resize(kSwitch + 2400);
    const auto output = rig.run(Signal(right.size()), right);
    const float settled = output.right[kSwitch + 400], later = output.right[kSwitch + 450];
    EXPECT_GT(std::abs(settled), 1e-3f);
    EXPECT_NEAR(later / settled, std::pow(1 - 2 * std::numbers::pi * 120 / 48000, 50), 1e-3);
    EXPECT_EQ(peak(Samples(output.left).subspan(kSwitch)), 0);
}

/// What the lines held and what a waking unit or a new path records next would meet in a step, which one echo later
/// would be heard as a click.
const struct Join {
    const char* name;
    EffectsRig::Values before, after;
    int chunks; ///< from the change to the first sample recorded anew, at 48 kHz
} kJoins[] = {
    {"waking", {{Param::DelayMix, 0}}, {{Param::DelayMix, 1}}, 0},
    // The old path fades out over 12 chunks, and the new one records from the first sample of the 12th.
    {"routing", {}, {{Param::DelayRouting, static_cast<int>(DelayRouting::Stereo)}}, 11},
    {"filter",
     {{Param::DelayFilter, static_cast<int>(DelayFilter::Lp24)}},
     {{Param::DelayFilter, static_cast<int>(DelayFilter::Band)}},
     11},
};

EffectsRig::Values with(EffectsRig::Values values, const EffectsRig::Values& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

/// The chunk at which a join's change is made: late enough for the first echoes to be in the lines.
constexpr int kChangeChunk = 1000;

/// A ping-pong delay of 200 ms that changes as the join says, fed the same in both channels, at 48 kHz. One that has
/// slept from the start wakes with silent lines, and with the routing and filter it starts with in force.
EffectsRig::Output runJoining(const Join& join, const Signal& input) {
    EffectsRig rig(with(freeDelay(200, DelayRouting::PingPong), join.before), 48000);
    int chunk = 0;
    rig.automation = [&](double) {
        if (chunk++ == kChangeChunk) rig.set(join.after);
    };
    return rig.run(input);
}

TEST(Delay, LinesJoinWithoutAClickWhenTheUnitWakesOrItsPathChanges) {
    // Not the filter: a new one starts from rest, so what it sends round again grows from nothing without a step.
    const Signal input = sine(100, 0.5, 0.8, 48000);
    for (const Join& join : std::span(kJoins).first(2)) {
        // Heard from well after the change, when what the lines recorded at it comes back.
        const auto [left, right] = runJoining(join, input);
        const auto echoes = [](const Signal& side) { return largestStep(between(side, 0.4, 0.8, 48000)); };
        EXPECT_LT(std::max(echoes(left), echoes(right)), 3 * largestStep(input)) << join.name;
    }
}

TEST(Delay, AJoinLeavesTheInputsOwnTransientsAlone) {
    // An impulse on the very sample from which the lines record anew echoes as from a delay that ran so all along.
    for (const Join& join : kJoins) {
        const auto at = static_cast<std::size_t>(kChangeChunk + join.chunks) * kChunkSamples;
        Signal impulse(static_cast<std::size_t>(0.8 * 48000));
        impulse[at] = 0.5f;
        const auto joined = runJoining(join, impulse);
        const auto steady = EffectsRig(with(freeDelay(200, DelayRouting::PingPong), join.after), 48000).run(impulse);
        for (const auto& [side, expected] : {std::pair{joined.left, steady.left}, {joined.right, steady.right}}) {
            EXPECT_GT(peak(Samples(expected).subspan(at + 1)), 0.01) << join.name;
            EXPECT_LT(largestDifference(Samples(side).subspan(at), Samples(expected).subspan(at)), 0.001) << join.name;
        }
    }
}

} // namespace
} // namespace engine
