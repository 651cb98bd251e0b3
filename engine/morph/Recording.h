#pragma once

// Small measures that the imprint analysis and the body analysis share.

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// A recording whose peak is below this holds nothing to analyse.
inline constexpr float kSilentPeak = 0.0001f;

/// A recording made safe to compute with: what was not finite is 0.
struct Recording {
    explicit Recording(std::span<const float> raw);

    /// The first sample above `share` of the peak, moved back by `lead` samples so that the attack is kept whole.
    [[nodiscard]] std::size_t onset(float share, double lead) const;

    std::vector<float> samples;
    float peak = 0;
};

using Spectrum = std::vector<std::complex<double>>;

/// The periodic Hann window.
std::vector<double> hannWindow(int length);

/// Transforms the stretch of `signal` under a window that begins at `start`. Beyond its ends the signal is 0.
void windowedSpectrum(std::span<const float> signal, std::ptrdiff_t start, std::span<const double> window,
                      Spectrum& spectrum);

/// The sum of the squares of every `stride`-th sample among `length` from `start`, as far as the signal reaches.
double energyOf(std::span<const float> signal, std::size_t start, std::size_t length, std::size_t stride = 1);

/// The energy of each whole block of `length` samples.
std::vector<double> blockEnergies(std::span<const float> signal, std::size_t length);

} // namespace engine
