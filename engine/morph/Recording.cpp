/*
 * Cleans a recording, finds where its sound begins, and measures spectra and energies of stretches
 * that may run past the signal's end.
 */
#include "engine/morph/Recording.h"

#include "engine/dsp/Fft.h"
#include "engine/dsp/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Recording::Recording(std::span<const float> raw) : samples(raw.begin(), raw.end()) {
    for (float& sample : samples) {
        // Zeroed before the peak is taken: one infinite sample would otherwise make the peak
        // infinite, and onset would find nothing above it.
        if (!std::isfinite(sample)) sample = 0;
        peak = std::max(peak, std::abs(sample));
    }
}

// If no sample is loud enough, as in silence, the search ends at the size and the lead is taken
// from there. A lead longer than what precedes the onset gives 0.
std::size_t Recording::onset(float share, double lead) const {
    const auto loud = std::ranges::find_if(samples, [&](float sample) { return std::abs(sample) > share * peak; });
    const auto first = static_cast<std::size_t>(loud - samples.begin());
    return first - std::min(first, static_cast<std::size_t>(lead));
}

std::vector<double> hannWindow(int length) {
    std::vector<double> window(length);
    for (int i = 0; i < length; ++i) window[i] = 0.5 - 0.5 * std::cos(kTwoPi * i / length);
    return window;
}

void windowedSpectrum(std::span<const float> signal, std::ptrdiff_t start, std::span<const double> window,
                      Spectrum& spectrum) {
    spectrum.assign(window.size(), 0);
    const std::ptrdiff_t end = std::min(std::ssize(window), std::ssize(signal) - start);
    // For 100 samples, a start of 80 and a window of 64, only the first 20 entries are filled and
    // 44 stay 0.
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, -start); i < end; ++i)
        spectrum[i] = signal[start + i] * window[i];
    fft(spectrum, false);
}

double energyOf(std::span<const float> signal, std::size_t start, std::size_t length, std::size_t stride) {
    const std::size_t end = std::min(signal.size(), start + length);
    double energy = 0;
    for (std::size_t i = start; i < end; i += stride) energy += static_cast<double>(signal[i]) * signal[i];
    return energy;
}

std::vector<double> blockEnergies(std::span<const float> signal, std::size_t length) {
    // A shorter tail is dropped: 1000 samples in blocks of 400 give two energies. The length must
    // not be 0.
    std::vector<double> energies(signal.size() / length);
    for (std::size_t block = 0; block < energies.size(); ++block)
        energies[block] = energyOf(signal, block * length, length);
    return energies;
}

} // namespace engine
