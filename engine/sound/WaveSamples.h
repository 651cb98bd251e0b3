/*
 * Converts a drawn cycle between float points and 16-bit samples, with one scale for both
 * directions.
 */
#pragma once

#include "engine/dsp/Math.h"
#include "engine/synth/Waves.h"

#include <cstdint>

namespace engine {

/// A drawn cycle as sounds store it.
using WaveSamples = std::array<std::int16_t, kCycleLength>;

inline constexpr float kWaveFullScale = 32767;

// Points are clamped before scaling, so the cast cannot overflow: -1 becomes -32767, 0.5 becomes
// about half of that, and -32768 is not produced.
inline WaveSamples toSamples(const Cycle& cycle) {
    WaveSamples samples{};
    std::transform(cycle.begin(), cycle.end(), samples.begin(), [](float point) {
        return static_cast<std::int16_t>(roundToInt(clampTo(point, -1.0f, 1.0f) * kWaveFullScale));
    });
    return samples;
}

inline Cycle toCycle(const WaveSamples& samples) {
    Cycle cycle{};
    std::transform(samples.begin(), samples.end(), cycle.begin(),
                   [](std::int16_t sample) { return static_cast<float>(sample) / kWaveFullScale; });
    return cycle;
}

} // namespace engine
