#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

/// Morph hears a spectrum as 24 bands, evenly spaced in pitch from 90 Hz to 11 kHz.
inline constexpr int kNumBands = 24;
inline constexpr float kLowestBandHz = 90.0f;
inline constexpr float kBandsPerOctave = 3.3172758f;

/// Playback keeps levels as log2 amplitudes; this turns them into decibels.
inline constexpr float kDbPerDoubling = 6.0206f;

using BandLevels = std::array<float, kNumBands>;

/// Centre of a band in Hz. Bands -1 and 24 give the outer edges of the scale.
inline float bandCentre(int band) {
    return kLowestBandHz * std::pow(122.2222f, static_cast<float>(band) / (kNumBands - 1));
}

/// An envelope given at the band centres, read at any frequency; it stays level beyond both ends.
inline float envelopeAt(const BandLevels& envelope, float hz) {
    const float position = std::clamp(std::log2(std::max(20.0f, hz) / kLowestBandHz) * kBandsPerOctave, 0.0f, 22.999f);
    const int below = static_cast<int>(position);
    return envelope[below] + (envelope[below + 1] - envelope[below]) * (position - static_cast<float>(below));
}

} // namespace engine
