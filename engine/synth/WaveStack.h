#pragma once

#include "engine/synth/Waves.h"

#include <array>

namespace engine {

/// Band-limited copies of one cycle, half an octave apart, so that any pitch finds one that does not alias.
struct WaveStack {
    static constexpr int kLevels = 20;
    static constexpr int kLengthBits = 11;
    static constexpr int kLength = 1 << kLengthBits;

    /// One cycle without DC, then its first sample again for interpolating readers.
    using Level = std::array<float, kLength + 1>;

    /// Level 0 holds 1023 harmonics, the last two only the fundamental.
    std::array<Level, kLevels> level;

    /// Allocates and runs 21 transforms: not for the audio path.
    void build(const Cycle& cycle);

    /// The highest phase increment, in cycles per sample, that level `k` plays without aliasing.
    static float limit(int k);

    /// The richest level fit for `increment`, searched from the level that was used last.
    static int levelFor(float increment, int last);
};

} // namespace engine
