/*
 * Turns a note's signal into spectral peaks and settles on its fundamental. findPeaks takes the
 * highest level of each bin over overlapping frames, keeps local maxima that rise above the
 * surrounding noise and their own valleys, and places each between bins by a parabola.
 * findFundamental then refines the tracked pitch against those peaks or, for an unvoiced note,
 * picks the most salient one. That second path needs a list that is not empty.
 */
#include "engine/dsp/Math.h"
#include "engine/morph/Recording.h"
#include "engine/morph/bodyscan/Scan.h"

#include <algorithm>
#include <bit>

namespace engine::bodyscan {

namespace {

constexpr double kLowestHz = 45;
constexpr double kHighestHz = 14000;

// This window leaks very little into distant bins, so a loud partial raises no false peaks far
// from itself. The price is a main lobe about four bins wide to either side.
std::vector<double> blackmanHarrisWindow(int length) {
    std::vector<double> window(length);
    for (int i = 0; i < length; ++i) {
        const double angle = kTwoPi * i / length;
        window[i] = 0.35875 - 0.48829 * std::cos(angle) + 0.14128 * std::cos(2 * angle) - 0.01168 * std::cos(3 * angle);
    }
    return window;
}

/// The largest amplitude each bin ever reaches, so that a partial that dies quickly still shows.
std::vector<double> peakSpectrum(std::span<const float> signal, int length) {
    constexpr std::ptrdiff_t kMostFrames = 60;
    const std::ptrdiff_t hop = length / 4;
    // Counts whole frames, but at least one: 44100 samples at length 16384 give 27716 / 4096 + 1 =
    // 7. A signal shorter than the transform still gets a single frame.
    const std::ptrdiff_t frames = std::clamp<std::ptrdiff_t>((std::ssize(signal) - length) / hop + 1, 1, kMostFrames);
    const std::vector<double> window = blackmanHarrisWindow(length);
    double windowSum = 0;
    for (const double weight : window) windowSum += weight;

    std::vector<double> highest(length / 2);
    Spectrum spectrum;
    for (std::ptrdiff_t frame = 0; frame < frames; ++frame) {
        windowedSpectrum(signal, frame * hop, window, spectrum);
        for (int bin = 1; bin < length / 2; ++bin) highest[bin] = std::max(highest[bin], std::norm(spectrum[bin]));
    }
    // Up to here the bins hold squared magnitudes. The 2 makes up for the half of a sine that lies
    // in the mirrored upper bins.
    for (double& value : highest) value = 2 * std::sqrt(value) / windowSum;
    return highest;
}

/// The median of the spectrum around a bin's group of four.
double noiseAround(std::span<const double> spectrum, int bin, double binWidth) {
    // At a bin width of 2.69 Hz this is 2 * 22 = 44 bins to either side. Reach and group are both
    // even, so the loop samples even bins, and bins 4 to 7 share one median.
    const int reach = 2 * static_cast<int>(std::max(12.0, 60 / binWidth));
    const int group = bin / 4 * 4;
    std::vector<double> around;
    for (int i = group - reach; i <= group + reach; i += 2)
        if (i > 0 && i < std::ssize(spectrum)) around.push_back(spectrum[i]);
    const auto middle = around.begin() + std::ssize(around) / 2;
    std::ranges::nth_element(around, middle);
    return *middle;
}

/// The lowest point between a bin and the next higher one, walking in `direction`.
double valleyBeside(std::span<const double> spectrum, int bin, int direction) {
    constexpr int kFarthest = 399;
    double valley = spectrum[bin];
    for (int steps = 1; steps <= kFarthest; ++steps) {
        const int i = bin + direction * steps;
        if (i < 1 || i >= std::ssize(spectrum) || spectrum[i] > spectrum[bin]) break;
        valley = std::min(valley, spectrum[i]);
    }
    return valley;
}

bool standsClear(std::span<const double> spectrum, int bin, double binWidth) {
    const double height = spectrum[bin];
    // Strict on the left but not on the right: of two equal neighbouring bins just the left one
    // passes, so a flat top gives one peak.
    return height > spectrum[bin - 1] &&
           height >= std::max({spectrum[bin + 1], spectrum[bin - 2], spectrum[bin + 2]}) &&
           height >= 3.2 * noiseAround(spectrum, bin, binWidth) &&
           height >= 3 * std::max(valleyBeside(spectrum, bin, -1), valleyBeside(spectrum, bin, 1));
}

/// The top of the parabola through the logarithms of a bin and its neighbours.
Peak refinedPeak(std::span<const double> spectrum, int bin, double binWidth) {
    const double below = std::log(spectrum[bin - 1] + 1e-12);
    const double centre = std::log(spectrum[bin]);
    const double above = std::log(spectrum[bin + 1] + 1e-12);
    const double curvature = below - 2 * centre + above;
    // Logarithms of -1, 0 and -0.5 give a curvature of -1.5 and a shift of 0.17 bins towards the
    // higher neighbour.
    const double shift = curvature < 0 ? std::clamp(0.5 * (below - above) / curvature, -0.5, 0.5) : 0;
    return {.frequency = (bin + shift) * binWidth, .amplitude = std::exp(centre - 0.25 * (below - above) * shift)};
}

/// The tracked pitch, sharpened by the peak next to it and then by its first eight harmonics.
double voicedFundamental(const Peaks& peaks, double medianPitch) {
    double guess = medianPitch;
    double nearest = 0.03;
    for (const Peak& peak : peaks.list) {
        const double octaves = std::abs(std::log2(peak.frequency / medianPitch));
        if (peak.amplitude <= 0.03 * peaks.strongest || octaves >= nearest) continue;
        nearest = octaves;
        guess = peak.frequency;
    }

    double weights = 0;
    double weightedLog = 0;
    for (const Peak& peak : peaks.list) {
        // With a guess of 220 Hz, a peak at 663 Hz rounds to harmonic 3, lies 0.45 percent off and
        // votes for 221 Hz. Peaks below half the guess round to 0 and drop out before the division
        // by the harmonic.
        const double harmonic = std::round(peak.frequency / guess);
        if (harmonic < 1 || harmonic > 8 || std::abs(peak.frequency / guess / harmonic - 1) > 0.022) continue;
        const double weight = peak.amplitude / (1 + 0.15 * harmonic);
        weights += weight;
        weightedLog += weight * std::log2(peak.frequency / harmonic);
    }
    return weights > 0 ? std::exp2(weightedLog / weights) : guess;
}

/// The partial the ear would pick, brought down by octaves into the range of a keyboard.
double unvoicedFundamental(const Peaks& peaks) {
    const auto salience = [](const Peak& peak) {
        const double hz = peak.frequency;
        return peak.amplitude * std::sqrt(hz / 1000) / ((1 + std::pow(hz / 4500, 2)) * (1 + std::pow(70 / hz, 4)));
    };
    double fundamental = std::ranges::max(peaks.list, {}, salience).frequency;
    while (fundamental > 1000) fundamental /= 2;
    return fundamental;
}

} // namespace

Peaks findPeaks(std::span<const float> signal) {
    // 5000 samples give a length of 8192. Callers pass at least 2048 samples, so the length is
    // 4096 or more and standsClear can read two bins beyond the first and last bin tested.
    const auto length = static_cast<int>(std::min<std::size_t>(16384, std::bit_floor(2 * signal.size())));
    const std::vector<double> spectrum = peakSpectrum(signal, length);

    Peaks peaks;
    peaks.binWidth = kRate / length;
    const auto firstBin = static_cast<int>(std::ceil(kLowestHz / peaks.binWidth));
    const auto lastBin = static_cast<int>(kHighestHz / peaks.binWidth);
    peaks.strongest = *std::max_element(spectrum.begin() + firstBin, spectrum.begin() + lastBin + 1);
    for (int bin = firstBin; bin <= lastBin; ++bin)
        if (spectrum[bin] >= 0.0012 * peaks.strongest && standsClear(spectrum, bin, peaks.binWidth))
            peaks.list.push_back(refinedPeak(spectrum, bin, peaks.binWidth));
    return peaks;
}

double findFundamental(const Peaks& peaks, const Note& note) {
    return note.voiced() ? voicedFundamental(peaks, note.medianPitch) : unvoicedFundamental(peaks);
}

} // namespace engine::bodyscan
