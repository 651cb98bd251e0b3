// The strike sample plays at a fixed speed under every key, so it must hold no pitch. Every partial of the
// note is lowered to the level of the noise beside it; two pieces of what remains are stored.

#include "engine/dsp/Fft.h"
#include "engine/morph/Recording.h"
#include "engine/morph/bodyscan/Scan.h"

#include <algorithm>

namespace engine::bodyscan {

namespace {

constexpr int kLength = 2048;
constexpr int kHop = kLength / 4;
constexpr int kTopBin = kLength / 2;
constexpr double kBinWidth = kRate / kLength;

using Mask = std::array<bool, kTopBin + 1>;

// Bins are about 21.5 Hz wide, and covers are clipped to the range from 0 to kTopBin. A mode at
// 440 Hz falls on bin 20 and covers bins 17 to 23.
Mask maskPartials(const Findings& findings) {
    Mask mask{};
    const auto cover = [&](double hz, long reach) {
        const long centre = std::lround(hz / kBinWidth);
        for (long bin = std::max(0L, centre - reach); bin <= std::min<long>(kTopBin, centre + reach); ++bin)
            mask[bin] = true;
    };
    // Bin 0 is thus always masked, and the lowest run has just its upper neighbour to take a level
    // from.
    cover(0, 2);
    for (const Peak& mode : findings.modes) cover(mode.frequency, 3);
    for (const Peak& peak : findings.peaks.list)
        if (peak.amplitude > 0.004 * findings.peaks.strongest) cover(peak.frequency, 2);
    if (findings.note.voiced()) {
        // Close harmonics get narrow covers, so that some noise is left between them.
        const long reach = findings.fundamental > 6 * kBinWidth ? 2 : 1;
        // The loop ends only if the fundamental is above zero, which analyseBody sees to.
        for (int harmonic = 1; harmonic * findings.fundamental < 9000; ++harmonic)
            cover(harmonic * findings.fundamental, reach);
    }
    return mask;
}

/// Lowers each run of masked bins to the quieter of the two bins beside it.
void lowerMasked(Spectrum& spectrum, const Mask& mask) {
    constexpr double kNoNeighbour = 1e9;
    const auto magnitude = [&](int bin) { return std::sqrt(std::norm(spectrum[bin])); };
    // Bin `end` is either unmasked or past the top, so the next search can start one beyond it.
    for (int first = 0, end = 0; first <= kTopBin; first = end + 1) {
        end = first;
        while (end <= kTopBin && mask[end]) ++end;
        if (end == first) continue;
        const double noise =
            std::min(first > 0 ? magnitude(first - 1) : kNoNeighbour, end <= kTopBin ? magnitude(end) : kNoNeighbour);
        for (int bin = first; bin < end; ++bin) {
            const double level = magnitude(bin);
            // Neighbours of 0.02 and 0.05 give a partial of 0.8 a gain of 0.025. The gain never
            // exceeds 1, so quiet bins are not raised, and a run without any neighbour is
            // silenced.
            const double gain = level <= 1e-12 || noise >= kNoNeighbour ? 0 : std::min(1.0, noise / level);
            spectrum[bin] *= gain;
            // The mirrored bin needs the same gain, or the inverse transform would no longer be
            // real. Bin 0 and the top bin have no mirror.
            if (bin > 0 && bin < kTopBin) spectrum[kLength - bin] *= gain;
        }
    }
}

std::vector<float> withoutPartials(std::span<const float> signal, const Mask& mask) {
    std::vector<double> window = hannWindow(kLength);
    // The window is applied before the transform and again after it, so its root is used and the
    // two together make one Hann window. Where four frames overlap these add up to 2, which the
    // 0.5 below brings back to 1.
    for (double& weight : window) weight = std::sqrt(weight);

    // The last frame starts inside the signal and writes a full kLength samples, so the buffer
    // needs that much room past the end.
    std::vector<float> residual(signal.size() + kLength);
    Spectrum spectrum;
    for (std::ptrdiff_t start = 0; start < std::ssize(signal); start += kHop) {
        windowedSpectrum(signal, start, window, spectrum);
        lowerMasked(spectrum, mask);
        fft(spectrum, true);
        for (int i = 0; i < kLength; ++i)
            residual[start + i] += static_cast<float>(0.5 * window[i] * spectrum[i].real());
    }
    return residual;
}

/// `count` samples at the strike's rate, from `start` on.
std::vector<double> halveRate(std::span<const float> residual, std::size_t start, int count) {
    TwoPoles<double> lowPass{onePole(9500, kRate)};
    std::size_t position = start;
    const auto next = [&] { return lowPass(position < residual.size() ? residual[position++] : 0); };
    std::vector<double> piece(count);
    for (double& sample : piece) {
        // The filter has to see both samples of each pair, although the first result is dropped;
        // otherwise it would not run at kRate. Past the end it is fed zeros.
        next();
        sample = next();
    }
    return piece;
}

/// Where the loudest stretch after the first 120 ms begins; 0 for a note too short to have one.
std::size_t lateStart(std::span<const float> residual) {
    // halveRate reads two residual samples for each one it stores, so the window spans twice the
    // stored count.
    constexpr std::size_t kWindow = std::size_t{2} * BodyModel::kLateBytes;
    constexpr std::size_t kEarliest = 5292;
    constexpr std::size_t kStep = 2205;
    std::size_t best = 0;
    // Below any energy, so that even a silent stretch is accepted. Equal stretches keep the
    // earliest start.
    double loudest = -1;
    for (std::size_t start = kEarliest; start + kWindow < residual.size(); start += kStep) {
        const double energy = energyOf(residual, start, kWindow, 3);
        if (energy <= loudest) continue;
        loudest = energy;
        best = start;
    }
    return best;
}

/// The thump of a hit belongs to its attack; in the grains it would only rumble.
void removeThump(std::span<float> residual, double fundamental) {
    // Subtracting a low-pass leaves the highs, and the second pass steepens the cut. A fundamental
    // of 400 Hz sets 1200 Hz; one of 220 Hz is held at 700 Hz.
    const double coefficient = onePole(std::clamp(3 * fundamental, 700.0, 1500.0), kRate);
    for (int pass = 0; pass < 2; ++pass) {
        double low = 0;
        for (float& sample : residual) {
            low += coefficient * (sample - low);
            sample = static_cast<float>(sample - low);
        }
    }
}

void measureEnvelope(std::span<const float> residual, BodyModel& model) {
    constexpr double kFrameSeconds = 0.02;
    std::vector<double> levels = blockEnergies(residual, kSamplesIn20Ms);
    for (double& level : levels) level = 10 * std::log10(level / kSamplesIn20Ms + 1e-12);
    std::size_t top = 0;
    // A later frame must be more than 1 dB louder to become the top, so small ripples on a level
    // sound do not delay the peak.
    for (std::size_t frame = 1; frame < levels.size(); ++frame)
        if (levels[frame] > levels[top] + 1) top = frame;

    const std::span<const double> fall = whileAbove(std::span(levels).subspan(top), levels[top] - 36);
    // Fewer than four frames above the floor count as a very fast fall: -400 dB per second makes a
    // decay of 60 / 400 = 0.15 s. A slope of -30 gives 2 s, and one of -4 or flatter gives the
    // longest, 12 s.
    const double slope = slopeOf(fall, kFrameSeconds).value_or(-400);
    model.residualPeak = static_cast<float>(std::clamp(static_cast<double>(top) * kFrameSeconds, 0.004, 1.5));
    model.residualDecay = static_cast<float>(std::clamp(slope < -4 ? -60 / slope : 12, 0.08, 12.0));
}

} // namespace

void storeResidual(const Findings& findings, double modalEnergy, BodyModel& model) {
    std::vector<float> residual = withoutPartials(findings.note.signal, maskPartials(findings));
    const std::span<const float> withinNote = std::span(residual).first(findings.note.signal.size());
    const double modalRms = std::max(1e-6, std::sqrt(0.5 * modalEnergy));

    // The attack is taken before removeThump changes the residual in place, so it keeps its low
    // end.
    const double attackPeak = model.storeAttack(halveRate(residual, 0, BodyModel::kAttackBytes));
    model.attackLevel = static_cast<float>(std::min(attackPeak / modalRms, 1.6));

    const std::size_t late = lateStart(withinNote);
    if (model.tonalShare < 0.5f) removeThump(residual, findings.fundamental);
    // `withinNote` is a view of `residual`, so the envelope is measured without the thump if that
    // was removed, and without the padding at the end.
    measureEnvelope(withinNote, model);
    const double latePeak = model.storeLate(halveRate(residual, late, BodyModel::kLateBytes));
    model.lateLevel = static_cast<float>(std::clamp(latePeak / modalRms, 0.02, 1.2));
}

} // namespace engine::bodyscan
