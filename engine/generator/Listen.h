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
    float weighted = -99;                      ///< LUFS, of the whole passage: see weightedLoudness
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

/// The K-weighting of broadcast loudness meters: a high shelf of about 4 dB above 1.5 kHz for the head, then a
/// high-pass below 40 Hz. Designed afresh for each sample rate from the same analogue prototype.
class KWeighting {
public:
    struct Biquad {
        std::array<double, 3> b{}; ///< numerator
        std::array<double, 2> a{}; ///< denominator, without its leading 1
    };

    explicit KWeighting(double rate);

    double operator()(double x);
    const Biquad& shelf() const { return stage[0]; }
    const Biquad& highPass() const { return stage[1]; }

private:
    std::array<Biquad, 2> stage;
    std::array<std::array<double, 2>, 2> state{}; ///< transposed direct form II, by stage
};

/// Integrated loudness in LUFS: both sides K-weighted, their mean squares summed over 400 ms blocks that overlap by
/// three quarters, and the mean taken over the blocks above -70 LUFS and above 10 LU under the mean of those.
float weightedLoudness(std::span<const float> left, std::span<const float> right, double rate);

/// Measures two equally long sides at kListenRate.
Heard measure(std::span<const float> left, std::span<const float> right);

} // namespace engine
