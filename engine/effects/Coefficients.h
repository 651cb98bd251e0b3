#pragma once

#include "engine/dsp/Math.h"
#include "engine/dsp/OnePole.h"

#include <algorithm>
#include <cmath>

namespace engine {

/// The tuning of a trapezoidal filter, its frequency held to `limit` times the sample rate.
inline float warp(float frequency, float sampleRate, float limit = 0.45f) {
    return std::tan(kPiF * std::min(frequency / sampleRate, limit));
}

/// -1 at phase 0, +1 at phase 0.5.
inline float triangleWave(float phase) {
    return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
}

inline float wrapped(float phase) {
    return phase - std::floor(phase);
}

/// A rational tanh that reaches exactly 1 at 3.
inline float saturate(float x) {
    const float u = std::clamp(x, -3.0f, 3.0f);
    return u * (u * u + 27.0f) / (9.0f * u * u + 27.0f);
}

} // namespace engine
