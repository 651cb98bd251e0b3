#pragma once

#include "engine/core/Sizes.h"

#include <algorithm>
#include <cmath>

namespace engine {

/// How long a block may be if it is to end at an event `distance` ahead, on a clock that moves `perSample`.
/// The event falls on the first sample at or after its time.
inline int samplesUntil(double distance, double perSample) {
    constexpr double kRoundingSlack = 1e-6;
    return static_cast<int>(std::clamp(std::ceil(distance / perSample - kRoundingSlack), 1.0, double{kBlockSamples}));
}

} // namespace engine
