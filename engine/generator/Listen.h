#pragma once

// The generator judges a sound by ear: it plays a short passage and measures what comes out.

#include "engine/presets/Tags.h"

#include <array>
#include <span>

namespace engine {

class Instrument;

inline constexpr int kListenRate = 48000;
inline constexpr int kHeardBands = 9;

/// Band k lies between edges k and k + 1, in Hz: octaves, but for the first and the last.
inline constexpr std::array<float, kHeardBands + 1> kHeardEdges{20, 90, 180, 360, 720, 1440, 2880, 5760, 11520, 20000};

enum HeardBand {
    kSubBand,
    kBassBand,
    kLowMidBand,
    kMidBand,
    kHighMidBand,
    kPresenceBand,
    kEdgeBand,
    kBrillianceBand,
    kAirBand
};

struct Heard {
    float loudness = -99;                      ///< dB, of the loudest half second, weighted roughly as the ear does
    float peak = 0;                            ///< of either side
    std::array<float, kHeardBands> band{};     ///< dB, relative to the whole spectrum
    std::array<float, kHeardBands> bandFreq{}; ///< Hz, in the loudest third of the band
    std::array<float, 2> stereo{-60, -60};     ///< dB of side over mid: in all, and below about 150 Hz

    float width() const { return stereo[0]; }
    float lowWidth() const { return stereo[1]; }
};

/// Plays the role's test passage and measures it. The sound stays as it is, but the instrument is left on one thread,
/// at kListenRate and the passage's tempo, with the test notes still down.
Heard listen(Instrument& instrument, Category role);

/// Measures two equally long sides at kListenRate.
Heard measure(std::span<const float> left, std::span<const float> right);

} // namespace engine
