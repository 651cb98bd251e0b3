/*
 * Works out the filter tunings for both splits, and skips the tangents while frequencies and
 * sample rate stay the same.
 */
#include "engine/effects/Crossover.h"

#include "engine/effects/Coefficients.h"

namespace engine {

void Crossover::tune(float lowHz, float highHz, float sampleRate) {
    const std::array wanted{lowHz, highHz, sampleRate};
    if (wanted == tunedTo) return;
    tunedTo = wanted;
    lower = svfTuning(warp(lowHz, sampleRate), kDamping);
    upper = svfTuning(warp(std::max(1.5f * lowHz, highHz), sampleRate), kDamping);
}

} // namespace engine
