/*
 * Compares the unison renderer with a slow reference built from the definition of each waveform. A
 * Scene supplies a random layout, state and tone; the renderer fills a chunk from it, and the test
 * adds up the ideal voices from a copy of the state taken beforehand. The other tests check how
 * far the phases move and that both lane widths give equal samples. Seeds are fixed, so a failure
 * can be repeated.
 */
#include "engine/synth/Unison.h"

#include "engine/dsp/Math.h"
#include "engine/dsp/Rng.h"
#include "engine/synth/WaveSlot.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr std::array kForms{Form::Saw, Form::Pulse, Form::Triangle, Form::Sine, Form::Drawn};

const WaveStack& sungVowel() {
    // Built on first use and kept until the program ends, so scenes can hold its address.
    static const WaveStack stack = [] {
        WaveStack built;
        built.build(presetWave(17));
        return built;
    }();
    return stack;
}

/// A stack in a random state, at a random pitch from below hearing to beyond the highest increment.
struct Scene {
    Scene(Form form, Rng& rng) {
        layoutStack(stack, 1 + rng.next() % 16, Spread(rng.next() % 4), rng.next() % 9, 0.7f, 0.8f, 0.5f, true);
        for (int i = 0; i < kUnisonVoices; ++i) {
            state.phase[1][i] = rng.next();
            state.random[i] = rng.bipolar();
            state.drift[i] = rng.bipolar();
        }
        // The tone points at this scene's own stack, so a copied scene would still refer to the
        // original. Increments run from 0.5 cycles per sample down towards 0.5 / 4096 = 0.00012.
        // Doubling and capping the fade leaves about half the scenes fully on the current wave and
        // the rest somewhere between the two.
        tone = {&stack,
                1,
                form,
                0.9f,
                -0.6f,
                0.03f + 0.94f * rng.unit(),
                0.5f * std::exp2(-12 * rng.unit()),
                rng.unit(),
                0.008f,
                {&WaveSlot::plain(), &sungVowel(), std::min(1.0f, 2 * rng.unit())}};
    }

    // The frequency the renderer should use for a voice, in cycles per sample. Under a random
    // spread the offset comes from the state instead of the layout, and the centre of an odd stack
    // stays at 0. With an offset of 0.11, a detune of 0.5 and no drift the factor is 1.055. The
    // result is capped at 0.45.
    [[nodiscard]] double incrementOf(int voice) const {
        const bool centre = voice == 0 && stack.count % 2 == 1;
        const double offset = !stack.random ? stack.detune[voice] : centre ? 0 : 0.11 * state.random[voice];
        const double detuned = 1 + offset * tone.detune + state.drift[voice] * tone.drift;
        return std::min(0.45, stack.ratio[voice] * tone.increment * detuned);
    }

    Stack stack;
    UnisonState state;
    UnisonTone tone;
};

/// The naive wave under a cubic B-spline, integrated numerically: band-limiting by its definition.
template <class Wave> double smoothed(Wave wave, double phase, double increment) {
    constexpr int kSlices = 2000;
    double sum = 0;
    for (int slice = 0; slice < kSlices; ++slice) {
        const double t = 4 * (slice + 0.5) / kSlices - 2;
        // The kernel spans two samples to either side: its weight is 2/3 at the centre, 1/6 one
        // sample away and 0 at two.
        const double weight = (std::pow(2 - std::abs(t), 3) - 4 * std::pow(std::max(0.0, 1 - std::abs(t)), 3)) / 6;
        const double at = phase + t * increment;
        // Taking off the floor wraps negative positions too: -0.15 becomes 0.85. Each slice is 4 /
        // kSlices wide, so the weights add up to about 1.
        sum += weight * wave(at - std::floor(at)) * 4 / kSlices;
    }
    return sum;
}

double idealValue(const UnisonTone& tone, double phase, double increment) {
    const double width = tone.pulseWidth;
    switch (tone.form) {
    case Form::Saw: return smoothed([](double x) { return 2 * x - 1; }, phase, increment);
    // Taking away the width keeps the mean at zero: at 0.25 the wave is 1.5 for a quarter of the
    // cycle and -0.5 for the rest.
    case Form::Pulse: return smoothed([=](double x) { return 2 * ((x < width) - width); }, phase, increment);
    case Form::Triangle: return smoothed([](double x) { return 1 - 2 * std::abs(2 * x - 1); }, phase, increment);
    case Form::Sine: return std::sin(kTwoPi * phase);
    case Form::Drawn: {
        const double at = (phase - std::floor(phase)) * WaveStack::kLength;
        const auto read = [=](const WaveStack* stack) {
            const auto& table = stack->level[WaveStack::levelFor(increment, 0)];
            // In the last cell the second index equals kLength, so a table needs one entry beyond
            // its length.
            return std::lerp(table[int(at)], table[int(at) + 1], at - int(at));
        };
        return std::lerp(read(tone.wave.previous), read(tone.wave.current), tone.wave.fade);
    }
    }
    return 0;
}

TEST(Unison, EveryFormIsTheSumOfItsIdealBandLimitedVoices) {
    Rng rng{7};
    for (const Form form : kForms) {
        for (int round = 0; round < 150; ++round) {
            Scene scene(form, rng);
            // The kernel smooths only the nearest edge, which is exact while edges are four samples apart.
            scene.tone.increment = std::min(scene.tone.increment, 0.1f);
            // Rendering moves the phases on, so the ideal voices have to start from the state as
            // it was.
            const UnisonState before = scene.state;
            StereoChunk out;
            renderUnison(scene.state, scene.tone, out, kChunkSamples);

            // The first and the last sample in each round, and one in between that moves from 1 to
            // 14 as the rounds go by.
            for (const int sample : {0, 1 + round % 14, 15}) {
                double left = 0;
                double right = 0;
                for (int voice = 0; voice < scene.stack.count; ++voice) {
                    const double increment = scene.incrementOf(voice);
                    // Phases are 32-bit fractions of a cycle, so the factor turns 0x40000000 into
                    // 0.25.
                    const double phase = before.phase[1][voice] * 0x1p-32 + sample * increment;
                    const double value = idealValue(scene.tone, phase, increment);
                    left += value * scene.stack.levelLeft[voice] * scene.tone.gainLeft;
                    right += value * scene.stack.levelRight[voice] * scene.tone.gainRight;
                }
                ASSERT_NEAR(out.left[sample], left, 1e-3) << "form " << int(form) << ", round " << round;
                ASSERT_NEAR(out.right[sample], right, 1e-3);
            }
        }
    }
}

TEST(Unison, PhasesAdvanceByTheChunksLengthAndNoFasterThanTheLimit) {
    Rng rng{3};
    for (int n = 1; n <= kChunkSamples; ++n) {
        Scene scene(Form::Saw, rng);
        // Every fourth length gets an increment above the cap of 0.45, which incrementOf applies
        // to the expected phase as well.
        if (n % 4 == 1) scene.tone.increment = 0.6f;
        const UnisonState before = scene.state;
        StereoChunk out;
        renderUnison(scene.state, scene.tone, out, n);
        // The tone works on row 1 of the phases, so row 0 must come out untouched.
        EXPECT_EQ(scene.state.phase[0], before.phase[0]);
        for (int voice = 0; voice < scene.stack.count; ++voice) {
            const Phase expected = before.phase[1][voice] + toPhase(n * scene.incrementOf(voice));
            // The difference wraps like the phases do, and reading it as signed gives the short
            // way round: a phase just below a full cycle is close to 0, not almost 1 away.
            EXPECT_NEAR(static_cast<std::int32_t>(scene.state.phase[1][voice] - expected) * 0x1p-32, 0, 3e-6);
        }
    }
}

TEST(Unison, FourAndEightLanesGiveTheSameBits) {
    if (widestLanes() == LaneWidth::Four) GTEST_SKIP() << "this processor has no AVX2";
    Rng rng{11};
    for (const Form form : kForms) {
        for (int round = 0; round < 500; ++round) {
            Scene scene(form, rng);
            // Both renders must start from the same state, and the first one changes what it is
            // given.
            UnisonState twin = scene.state;
            StereoChunk four;
            StereoChunk eight;
            renderUnison(scene.state, scene.tone, four, kChunkSamples, LaneWidth::Four);
            renderUnison(twin, scene.tone, eight, kChunkSamples, LaneWidth::Eight);
            ASSERT_EQ(four.left, eight.left) << "form " << int(form);
            ASSERT_EQ(four.right, eight.right);
        }
    }
}

} // namespace
} // namespace engine
