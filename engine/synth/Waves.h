#pragma once

#include <array>

namespace engine {

inline constexpr int kCycleLength = 512;

/// One drawn cycle, -1..1. Point k stands at phase (k + 0.5) / 512.
using Cycle = std::array<float, kCycleLength>;

/// The rising ramp an oscillator plays until something is drawn.
Cycle plainSaw();

inline constexpr int kFirstVowelWave = 17;

/// A ready-made cycle with a peak of 1: 0 is silence, 1 to 16 are additive waves, 17 to 21 a tenor's A, E, I, O and U,
/// and 22 to 26 a soprano's.
Cycle presetWave(int index);

/// A sung vowel with a peak of 1. `voice` is bass, tenor, alto or soprano (0..3), `row` is U, O, A, E or I (0..4), and
/// the formants sit where they belong when the cycle is played at `f0` Hz.
Cycle vowelWave(int voice, int row, float f0);

} // namespace engine
