#pragma once

// The waveforms, sample by sample. A lane is a moment in time, so a voice's chunk is a few registers wide and the sum
// over the voices never leaves them. This header is compiled once for each instruction set, so it holds nothing but
// templates on the lane type.

#include "engine/synth/UnisonVoices.h"

namespace engine {

/// The naive saw: -1 at the start of a cycle, 1 at its end.
template <class Phases> auto rampAt(Phases phase) {
    return toFloat(asSigned(phase ^ 0x80000000)) * 0x1p-31f;
}

template <class Lanes, class Phases> class UnisonKernel {
public:
    static void draw(const UnisonVoices& voices, const UnisonTone& tone, StereoChunk& out) {
        switch (tone.form) {
        case Form::Saw: return drawAs<Form::Saw>(voices, tone.wave, out);
        case Form::Pulse: return drawAs<Form::Pulse>(voices, tone.wave, out);
        case Form::Triangle: return drawAs<Form::Triangle>(voices, tone.wave, out);
        case Form::Sine: return drawAs<Form::Sine>(voices, tone.wave, out);
        case Form::Drawn: return drawAs<Form::Drawn>(voices, tone.wave, out);
        }
    }

private:
    static constexpr int kWidth = sizeof(Lanes) / sizeof(float);
    static constexpr int kRegisters = kChunkSamples / kWidth;

    // What a cubic B-spline, four samples wide, takes off a step of 2 that is `distance` samples away; times 12.
    static Lanes stepResidue(Lanes distance) {
        const Lanes outer = max(2.0f - distance, Lanes{});
        const Lanes inner = max(1.0f - distance, Lanes{});
        return (outer * outer) * (outer * outer) - 4.0f * (inner * inner) * (inner * inner);
    }

    // The same for a corner, which is the integral of a step.
    static Lanes cornerResidue(Lanes distance) {
        const Lanes outer = max(2.0f - distance, Lanes{});
        const Lanes inner = max(1.0f - distance, Lanes{});
        return (outer * outer) * (outer * outer) * outer - 4.0f * (inner * inner) * (inner * inner) * inner;
    }

    static Lanes saw(Phases phase, float samplesPerHalfCycle) {
        const Lanes ramp = rampAt(phase);
        return ramp - timesSignOf(ramp, stepResidue((1.0f - abs(ramp)) * samplesPerHalfCycle) * (1.0f / 12.0f));
    }

    static Lanes triangle(Phases phase, float increment, float samplesPerHalfCycle) {
        const Lanes fromTop = abs(rampAt(phase));
        const Lanes rounding =
            cornerResidue((1.0f - fromTop) * samplesPerHalfCycle) - cornerResidue(fromTop * samplesPerHalfCycle);
        return 1.0f - 2.0f * fromTop + rounding * (increment * (1.0f / 15.0f));
    }

    static Lanes sine(Phases phase) {
        const Lanes ramp = rampAt(phase);
        const Lanes y = timesSignOf(ramp, min(abs(ramp), 1.0f - abs(ramp)));
        const Lanes y2 = y * y;
        return -y * (3.1415927f + y2 * (-5.1677127f + y2 * (2.550164f + y2 * (-0.5992645f + y2 * 0.08214589f))));
    }

    static Lanes drawn(Phases phase, const WaveRef& wave, int level) {
        constexpr int kFractionBits = 32 - WaveStack::kLengthBits;
        constexpr Phase kEntry = 1 << kFractionBits;
        const auto index = asSigned(phase >> kFractionBits);
        const Lanes fraction = toFloat(asSigned(phase & (kEntry - 1))) * (1.0f / kEntry);
        const Lanes current = interpolate(wave.current->level[level].data(), index, fraction);
        if (wave.fade >= 1.0f) return current;
        const Lanes previous = interpolate(wave.previous->level[level].data(), index, fraction);
        return previous + (current - previous) * wave.fade;
    }

    template <Form kForm>
    static Lanes valueAt(Phases phase, const UnisonVoices& voices, int voice, const WaveRef& wave) {
        const float increment = voices.increment[voice];
        const float half = 0.5f / increment;
        if constexpr (kForm == Form::Saw) return saw(phase, half);
        if constexpr (kForm == Form::Pulse) return saw(phase - voices.pulseLength, half) - saw(phase, half);
        if constexpr (kForm == Form::Triangle) return triangle(phase, increment, half);
        if constexpr (kForm == Form::Sine) return sine(phase);
        if constexpr (kForm == Form::Drawn) return drawn(phase, wave, voices.level[voice]);
    }

    template <Form kForm> static void drawAs(const UnisonVoices& voices, const WaveRef& wave, StereoChunk& out) {
        Phases laneNumbers{};
        for (int lane = 0; lane < kWidth; ++lane) laneNumbers[lane] = lane;
        Lanes left[kRegisters];
        Lanes right[kRegisters];
        std::memcpy(left, out.left.data(), sizeof left);
        std::memcpy(right, out.right.data(), sizeof right);

        for (unsigned remaining = voices.curved; remaining != 0; remaining &= remaining - 1) {
            const int voice = std::countr_zero(remaining);
            Phases phase = voices.phase[voice] + laneNumbers * voices.step[voice];
#pragma GCC unroll 4
            for (int i = 0; i < kRegisters; ++i, phase += voices.step[voice] * kWidth) {
                const Lanes value = valueAt<kForm>(phase, voices, voice, wave);
                left[i] += value * voices.left[voice];
                right[i] += value * voices.right[voice];
            }
        }
        std::memcpy(out.left.data(), left, sizeof left);
        std::memcpy(out.right.data(), right, sizeof right);
    }
};

} // namespace engine
