#pragma once

#include "engine/dsp/Math.h"

#include <cmath>

namespace engine {

/// The share of the way that an exponential approach with `timeConstant` covers in `elapsed` (same unit).
inline float settling(float elapsed, float timeConstant) {
    return 1.0f - std::exp(-elapsed / timeConstant);
}

/// The coefficient that makes `follow` a low-pass turning at `frequency`.
inline float onePole(float frequency, float sampleRate) {
    return 1.0f - std::exp(-kTwoPiF * frequency / sampleRate);
}

/// The same for a corner far below the sample rate.
inline float slowPole(float frequency, float sampleRate) {
    return kTwoPiF * frequency / sampleRate;
}

/// Moves `state` a share of the way to `target` and returns it: a one-pole low-pass.
template <class T> T follow(T& state, T target, float share) {
    state = state + (target - state) * share;
    return state;
}

} // namespace engine
