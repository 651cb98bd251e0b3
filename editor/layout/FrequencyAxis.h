// The axis of every graph in the editor: 20 Hz at place 0 to 20 kHz at place 1, evenly in octaves.
#pragma once

#include <algorithm>
#include <cmath>

namespace editor {

inline constexpr float kLowestHz = 20;
inline constexpr float kAxisLogSpan = 6.9077554f; ///< ln 1000

/// Not limited to 0..1.
inline float placeOf(float hz) {
    return std::log(std::max(1.0f, hz) / kLowestHz) / kAxisLogSpan;
}

inline float frequencyAt(float place) {
    return kLowestHz * std::exp(place * kAxisLogSpan);
}

} // namespace editor
