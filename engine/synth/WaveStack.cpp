/*
 * Turns a drawn cycle into tables with ever fewer harmonics. One forward transform gives the
 * spectrum, and each level is an inverse transform of a trimmed copy.
 */
#include "engine/synth/WaveStack.h"

#include "engine/dsp/Fft.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

using Spectrum = std::vector<std::complex<double>>;

constexpr int kMostHarmonics = WaveStack::kLength / 2 - 1;

// 2 to the power k / 2: k = 3 gives 2 * 1.414 = 2.83.
constexpr double halfOctaves(int k) {
    return (1 << (k / 2)) * (k % 2 == 0 ? 1.0 : std::numbers::sqrt2);
}

constexpr auto kLimits = [] {
    std::array<float, WaveStack::kLevels> limits{};
    for (int k = 0; k < WaveStack::kLevels; ++k) limits[k] = static_cast<float>(halfOctaves(k) / (2 * kMostHarmonics));
    return limits;
}();

Spectrum spectrumOf(const Cycle& cycle) {
    Spectrum points(WaveStack::kLength);
    for (int j = 0; j < WaveStack::kLength; ++j) {
        // Point k stands at k + 0.5, hence the half step back; adding a cycle keeps the position
        // positive. Sample 0 reads 511.5, midway between points 511 and 0.
        const double position = j * (double{kCycleLength} / WaveStack::kLength) - 0.5 + kCycleLength;
        const int before = static_cast<int>(position);
        points[j] = std::lerp(double{cycle[before % kCycleLength]}, double{cycle[(before + 1) % kCycleLength]},
                              position - before);
    }
    fft(points, false);
    return points;
}

} // namespace

void WaveStack::build(const Cycle& cycle) {
    const Spectrum spectrum = spectrumOf(cycle);
    Spectrum band;
    for (int k = 0; k < kLevels; ++k) {
        const int harmonics = std::max(1, static_cast<int>(kMostHarmonics / halfOctaves(k)));
        band = spectrum;
        band[0] = 0.0;
        // Keeps bins 1 to `harmonics` and their mirror images at the end, which a real signal
        // needs.
        std::fill(band.begin() + harmonics + 1, band.end() - harmonics, 0.0);
        fft(band, true);
        std::ranges::transform(band, level[k].begin(), [](auto point) { return static_cast<float>(point.real()); });
        level[k].back() = level[k].front();
    }
}

float WaveStack::limit(int k) {
    return kLimits[k];
}

// `last` must be a valid level. Beyond the highest limit the last level is returned.
int WaveStack::levelFor(float increment, int last) {
    int k = last;
    while (k < kLevels - 1 && increment > limit(k)) ++k;
    while (k > 0 && limit(k - 1) >= increment) --k;
    return k;
}

} // namespace engine
