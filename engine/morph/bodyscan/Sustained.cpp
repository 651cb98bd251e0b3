// A blown, bowed or sung sound has no modes of its own, only harmonics under a spectral envelope. The body
// keeps both, so that the envelope (its formants) can stay in place while the played pitch moves.

#include "engine/morph/Recording.h"
#include "engine/morph/bodyscan/Scan.h"

#include <algorithm>
#include <numeric>

namespace engine::bodyscan {

namespace {

constexpr int kSegment = 8192;
constexpr double kBinWidth = kRate / kSegment;

struct EnvelopePoint {
    double octave = 0; ///< log2 of the frequency
    double db = 0;
};

/// The power spectrum summed over the loud stretches of the note.
std::vector<double> longTermSpectrum(std::span<const float> signal) {
    constexpr std::size_t kHop = kSegment / 2;
    std::vector<double> energies;
    for (std::size_t start = 0; start == 0 || start + kSegment <= signal.size(); start += kHop)
        energies.push_back(energyOf(signal, start, kSegment, 4));
    const double loudest = std::ranges::max(energies);

    const std::vector<double> window = hannWindow(kSegment);
    std::vector<double> power(kSegment / 2);
    Spectrum spectrum;
    for (std::size_t segment = 0; segment < energies.size(); ++segment) {
        if (energies[segment] < 0.1 * loudest) continue;
        windowedSpectrum(signal, static_cast<std::ptrdiff_t>(segment * kHop), window, spectrum);
        for (std::size_t bin = 1; bin < power.size(); ++bin) power[bin] += std::norm(spectrum[bin]);
    }
    return power;
}

/// The power around a harmonic, less the noise found between it and its neighbours.
double harmonicPower(std::span<const double> power, double hz, double fundamental) {
    const double halfWidth = std::max(3 * kBinWidth, std::min(0.3 * fundamental, 0.022 * hz));
    const double noiseBeyond = std::max(0.3 * fundamental, 1.5 * halfWidth);
    double peak = 0;
    double noise = 0;
    int peakBins = 0;
    int noiseBins = 0;
    const int firstBin = std::max(1, static_cast<int>((hz - 0.5 * fundamental) / kBinWidth));
    for (int bin = firstBin; bin < std::ssize(power) && bin * kBinWidth < hz + 0.5 * fundamental; ++bin) {
        const double distance = std::abs(bin * kBinWidth - hz);
        if (distance <= halfWidth) {
            peak += power[bin];
            ++peakBins;
        } else if (distance > noiseBeyond) {
            noise += power[bin];
            ++noiseBins;
        }
    }
    return noiseBins > 0 ? std::max(0.0, peak - noise / noiseBins * peakBins) : peak;
}

/// Replaces the modes by the measured harmonics, if there are any, and returns their levels.
std::vector<EnvelopePoint> takeHarmonics(const Findings& findings, BodyModel& model) {
    constexpr int kMostHarmonics = 40;
    const double fundamental = findings.fundamental;
    const std::vector<double> spectrum = longTermSpectrum(findings.note.signal);
    std::vector<double> powers;
    for (int harmonic = 1; harmonic <= kMostHarmonics && harmonic * fundamental < 15000; ++harmonic)
        powers.push_back(harmonicPower(spectrum, harmonic * fundamental, fundamental));
    const double total = std::accumulate(powers.begin(), powers.end(), 0.0);
    if (total <= 0) return {};

    std::vector<EnvelopePoint> points;
    model.clearModes();
    for (int harmonic = 1; harmonic <= std::ssize(powers) && model.modes < BodyModel::kMaxModes; ++harmonic) {
        const double share = powers[harmonic - 1] / total;
        if (share <= 2e-7) continue;
        model.addHarmonic(harmonic, std::sqrt(share));
        points.push_back({std::log2(harmonic * fundamental), 10 * std::log10(share)});
    }
    model.normaliseAmps();
    return points;
}

/// The peaks that no clearly stronger neighbour overshadows.
std::vector<EnvelopePoint> prominentPeaks(const Peaks& peaks) {
    std::vector<EnvelopePoint> points;
    for (const Peak& peak : peaks.list) {
        const auto overshadows = [&](const Peak& other) {
            return other.amplitude > 1.4 * peak.amplitude &&
                   std::abs(std::log2(other.frequency / peak.frequency)) < 0.16;
        };
        if (peak.amplitude >= 0.0015 * peaks.strongest && std::ranges::none_of(peaks.list, overshadows))
            points.push_back({std::log2(peak.frequency), 20 * std::log10(peak.amplitude)});
    }
    return points;
}

/// The line through the points, level below the first and falling 12 dB an octave above the last.
double levelAt(std::span<const EnvelopePoint> points, double octave) {
    const auto above = std::ranges::lower_bound(points, octave, {}, &EnvelopePoint::octave);
    if (above == points.begin()) return above->db;
    const EnvelopePoint& below = *std::prev(above);
    if (above == points.end()) return below.db - 12 * (octave - below.octave);
    return std::lerp(below.db, above->db, (octave - below.octave) / (above->octave - below.octave));
}

BandLevels envelopeThrough(std::span<const EnvelopePoint> points) {
    BandLevels levels{};
    if (points.empty()) return levels;
    for (int band = 0; band < kNumBands; ++band)
        levels[band] = static_cast<float>(levelAt(points, std::log2(bandCentre(band))));
    const float loudest = std::ranges::max(levels);
    for (float& level : levels) level = std::max(BodyModel::kBandFloorDb, level - loudest);
    return levels;
}

/// A sustained noise has no pitch to play, so it lends its envelope to the harmonics of a low C.
void inventHarmonics(BodyModel& model) {
    constexpr int kHarmonics = 28;
    model.refPitch = 130.8f;
    model.clearModes();
    for (int harmonic = 1; harmonic <= kHarmonics; ++harmonic) {
        const double db = envelopeAt(model.band, static_cast<float>(harmonic) * model.refPitch);
        model.addHarmonic(harmonic, std::pow(10, db / 20) / std::sqrt(harmonic));
    }
    model.normaliseAmps();
}

} // namespace

void shapeSustained(const Findings& findings, BodyModel& model) {
    std::vector<EnvelopePoint> points;
    if (findings.note.voiced()) points = takeHarmonics(findings, model);
    if (points.empty()) points = prominentPeaks(findings.peaks);
    model.band = envelopeThrough(points);
    if (!findings.note.voiced()) inventHarmonics(model);
}

} // namespace engine::bodyscan
