/*
 * Turns a rendered stereo passage into the figures by which the generator judges a sound. The
 * entry point is measure, which runs separate passes over the same samples for peak, two kinds of
 * loudness, stereo width and spectrum. The filters start from rest in each pass, so no state
 * survives from one passage to the next. A broken sample shows up as a NaN loudness, which callers
 * have to test for. Small floors under the powers keep silence from giving minus infinity.
 */
#include "engine/dsp/Fft.h"
#include "engine/dsp/Math.h"
#include "engine/generator/Listen.h"

#include <algorithm>
#include <numbers>
#include <numeric>
#include <vector>

namespace engine {
namespace {

using Side = std::span<const float>;

constexpr std::size_t kFrame = 4096;
constexpr double kHertzPerBin = double(kListenRate) / kFrame;
// Added to a power before its logarithm, so that silence reads -120 dB.
constexpr double kSilentPower = 1e-12;

float powerToDecibels(double power) {
    return float(10 * std::log10(power));
}

// A NaN sample loses the comparison in std::max, so the peak can look normal for a broken sound;
// the loudness has to reveal it.
float peakOf(Side side) {
    float peak = 0;
    for (const float x : side) peak = std::max(peak, std::abs(x));
    return peak;
}

/// Roughly the ear: deaf below 70 Hz, and 4 dB keener above 1.5 kHz.
struct EarWeighting {
    // A slow follower of the input; taking it away from the input leaves the highs. Its step of
    // 0.0095, like the 0.18 below, gives the intended corner only at kListenRate.
    double rumble = 0;
    double body = 0;

    double operator()(double x) {
        rumble += (x - rumble) * 0.0095;
        const double heard = x - rumble;
        body += (heard - body) * 0.18;
        return heard + (heard - body) * 0.6;
    }
};

float loudnessOf(Side left, Side right) {
    // Half a second is 24000 samples; a shorter passage is averaged over its whole length instead.
    const std::size_t window = std::min<std::size_t>(kListenRate / 2, left.size());
    EarWeighting leftEar, rightEar;
    std::vector<double> power(left.size());
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        power[i] = square(leftEar(left[i])) + square(rightEar(right[i]));
        // Adds the newest sample and drops the one that leaves the window, so sum covers the last
        // window samples without adding them all up again.
        sum += power[i] - (i >= window ? power[i - window] : 0);
        loudest = std::max(loudest, sum);
    }
    // The running sum never recovers from a broken sample, so it still tells of one here.
    return std::isfinite(sum) ? powerToDecibels(loudest / (2 * double(window)) + kSilentPower) : NAN;
}

/// The analogue prototype of the K-weighting: a shelf of +4 dB and a second-order high-pass.
constexpr double kShelfHertz = 1681.974450955533, kShelfGainDb = 3.999843853973347, kShelfQ = 0.7071752369554196;
constexpr double kShelfMidExponent = 0.4996667741545416; ///< the shelf's gain at its corner, as a power of its top
constexpr double kHighPassHertz = 38.13547087602444, kHighPassQ = 0.5003270373238773;
constexpr double kStepSeconds = 0.1;                       ///< blocks of four steps, one step apart
constexpr double kAbsoluteGate = -70, kRelativeGate = -10; ///< LUFS, and LU under the mean
constexpr double kLoudnessOffset = -0.691;                 ///< makes a 1 kHz sine read its level

double toLufs(double meanSquare) {
    return kLoudnessOffset + 10 * std::log10(meanSquare + kSilentPower);
}

} // namespace

KWeighting::KWeighting(double rate) {
    // The tangent bends the corner frequency to make up for the bilinear transform's squeezing of
    // high frequencies, so the corner lands in the same place at each rate.
    const double k = std::tan(std::numbers::pi * kShelfHertz / rate);
    // The top is about 1.585 as a factor, and the middle close to its square root, about 1.259.
    const double top = std::pow(10.0, kShelfGainDb / 20), middle = std::pow(top, kShelfMidExponent);
    double norm = 1 + k / kShelfQ + k * k;
    stage[0] = {{(top + middle * k / kShelfQ + k * k) / norm, 2 * (k * k - top) / norm,
                 (top - middle * k / kShelfQ + k * k) / norm},
                {2 * (k * k - 1) / norm, (1 - k / kShelfQ + k * k) / norm}};

    const double h = std::tan(std::numbers::pi * kHighPassHertz / rate);
    norm = 1 + h / kHighPassQ + h * h;
    // The numerator is not divided by norm as the shelf's is, so the passband has a gain of norm,
    // about 1.005 at 48 kHz.
    stage[1] = {{1, -2, 1}, {2 * (h * h - 1) / norm, (1 - h / kHighPassQ + h * h) / norm}};
}

double KWeighting::operator()(double x) {
    for (std::size_t s = 0; s < stage.size(); ++s) {
        const Biquad& f = stage[s];
        auto& z = state[s];
        const double y = f.b[0] * x + z[0];
        // Needs the old z[1], so it must come before the line that overwrites it.
        z[0] = f.b[1] * x - f.a[0] * y + z[1];
        z[1] = f.b[2] * x - f.a[1] * y;
        x = y;
    }
    return x;
}

float weightedLoudness(Side left, Side right, double rate) {
    // 4800 samples at 48 kHz. A rate below 10 would make this zero and the division below invalid.
    const auto step = std::size_t(kStepSeconds * rate);
    KWeighting leftEar(rate), rightEar(rate);
    std::vector<double> steps(left.size() / step);
    // Samples after the last whole step are left out.
    for (std::size_t i = 0; i < steps.size() * step; ++i)
        steps[i / step] += square(leftEar(left[i])) + square(rightEar(right[i]));
    // A NaN block would fail the gate's comparison and drop out unnoticed, so broken sound is
    // caught here, before the gating.
    if (!std::ranges::all_of(steps, [](double power) { return std::isfinite(power); })) return NAN;
    std::vector<double> blocks;
    for (std::size_t s = 3; s < steps.size(); ++s)
        blocks.push_back((steps[s - 3] + steps[s - 2] + steps[s - 1] + steps[s]) / double(4 * step));

    // Averages powers, not decibels. With no block above the gate it answers 0, which toLufs turns
    // into about -120.7, as for a passage shorter than four steps.
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (const double power : blocks)
            if (toLufs(power) > gate) sum += power, ++count;
        return count ? sum / count : 0.0;
    };
    // If the blocks above -70 average -20 LUFS, the second pass keeps those above -30. The
    // absolute gate still holds when the relative one falls below it.
    const double relativeGate = toLufs(gatedMean(kAbsoluteGate)) + kRelativeGate;
    return float(toLufs(gatedMean(std::max(relativeGate, kAbsoluteGate))));
}

namespace {

std::array<float, 2> widthsOf(Side left, Side right) {
    struct Energy {
        // The sums start just above zero so that the ratios stay finite: a mono sound reads very
        // low, and silence reads 0 dB.
        double low = 0, sum = 1e-9, lowSum = 1e-9;

        void add(double x) {
            low += (x - low) * 0.0194;
            sum += x * x;
            lowSum += low * low;
        }
    } mid, side;
    for (std::size_t i = 0; i < left.size(); ++i) {
        mid.add((left[i] + right[i]) / 2);
        side.add((left[i] - right[i]) / 2);
    }
    return {powerToDecibels(side.sum / mid.sum), powerToDecibels(side.lowSum / mid.lowSum)};
}

/// Both sides share one transform, as its real and imaginary parts: a bin and its mirror hold the power of the two.
std::vector<double> powerSpectrum(Side left, Side right) {
    std::vector<double> window(kFrame), power(kFrame / 2);
    for (std::size_t n = 0; n < kFrame; ++n) window[n] = 0.5 - 0.5 * std::cos(kTwoPi * double(n) / kFrame);

    std::vector<std::complex<double>> frame(kFrame);
    // Frames lie end to end without overlap, and a tail shorter than a frame is ignored.
    for (std::size_t start = 0; start + kFrame <= left.size(); start += kFrame) {
        for (std::size_t n = 0; n < kFrame; ++n) frame[n] = {left[start + n] * window[n], right[start + n] * window[n]};
        fft(frame, false);
        // Starts at 1 because bin 0 has no mirror: kFrame - 0 would lie past the end.
        for (std::size_t bin = 1; bin < power.size(); ++bin)
            power[bin] += std::norm(frame[bin]) + std::norm(frame[kFrame - bin]);
    }
    return power;
}

void measureBands(std::span<const double> power, Heard& heard) {
    const double total = std::accumulate(power.begin(), power.end(), kSilentPower);
    for (int k = 0; k < kHeardBands; ++k) {
        const double low = kHeardEdges[k], high = kHeardEdges[k + 1];
        std::array<double, 3> thirds{};
        // Rounding down lets a bin just under an edge count in both neighbours: bin 7, at 82 Hz,
        // falls in the first band and also in the second, which starts at 90.
        for (int bin = std::max(int(low / kHertzPerBin), 1); bin * kHertzPerBin < high; ++bin) {
            const double place = std::log2(std::max(bin * kHertzPerBin / low, 1.0)) / std::log2(high / low);
            thirds[std::min(int(3 * place), 2)] += power[bin];
        }
        const auto loudest = double(std::ranges::max_element(thirds) - thirds.begin());
        heard.band[k] = powerToDecibels(std::accumulate(thirds.begin(), thirds.end(), kSilentPower) / total);
        // The middle of the loudest third on a logarithmic scale: for 720 to 1440 Hz with the
        // middle third loudest, about 1018 Hz.
        heard.bandFreq[k] = float(low * std::pow(high / low, (loudest + 0.5) / 3));
    }
}

} // namespace

Heard measure(Side left, Side right) {
    Heard heard;
    // Without samples the window in loudnessOf would be zero, so the defaults are answered. The
    // passes index right by left's length, so the sides must match.
    if (left.empty()) return heard;
    heard.peak = std::max(peakOf(left), peakOf(right));
    heard.loudness = loudnessOf(left, right);
    heard.weighted = weightedLoudness(left, right, kListenRate);
    heard.stereo = widthsOf(left, right);
    measureBands(powerSpectrum(left, right), heard);
    return heard;
}

} // namespace engine
