/*
 * Generates test signals and measures them in time and in frequency. Level, step and difference
 * checks build on peak(), which turns any sample that is not finite into NaN. Frequency
 * measurements share one window, scaled to read a sine's amplitude: amplitudeAt() evaluates a
 * single exact frequency, while Spectrum transforms the whole signal once and then answers
 * questions from its stored bins. pitchNear() searches such a spectrum around an expected pitch.
 */
#include "tests/support/Meters.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace test {
namespace {

using Complex = std::complex<double>;
constexpr double kTurn = 2 * std::numbers::pi;

/// Blackman-Harris, scaled so that a sine's bin reads its amplitude.
double window(std::size_t i, std::size_t size) {
    const double x = kTurn * double(i) / double(size);
    const double shape = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    // The window sums to 0.35875 * size, and a real sine puts only half its amplitude into the
    // positive frequency; dividing by the one and doubling for the other restores it.
    return shape * 2 / (0.35875 * double(size));
}

// A radix-2 transform that needs a power of two as its size. Each pass writes into the second
// buffer in an order that makes a separate bit reversal needless, and the swap after each pass
// leaves the result in x. For 8 values the spans are 1, 2 and 4, with strides 4, 2 and 1.
void transform(std::vector<Complex>& x) {
    const std::size_t size = x.size();
    std::vector<Complex> next(size);
    for (std::size_t span = 1; span < size; span *= 2, x.swap(next)) {
        const std::size_t stride = size / (2 * span);
        for (std::size_t k = 0; k < span; ++k) {
            const Complex turn = std::polar(1.0, -kTurn * double(k) / double(2 * span));
            for (std::size_t j = 0; j < stride; ++j) {
                const Complex even = x[2 * k * stride + j], odd = x[(2 * k + 1) * stride + j] * turn;
                next[k * stride + j] = even + odd;
                next[(k + span) * stride + j] = even - odd;
            }
        }
    }
}

} // namespace

Signal sine(double hertz, double amplitude, double seconds, double rate) {
    Signal signal(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = float(amplitude * std::sin(kTurn * hertz * double(i) / rate));
    return signal;
}

Signal noise(double amplitude, double seconds, double rate, unsigned seed) {
    std::mt19937 random(seed);
    Signal signal(std::size_t(seconds * rate));
    // The generator's 32-bit values are mapped from 0 to -1 and from 2^31 to 0, then scaled. The
    // same seed repeats the same noise.
    for (float& x : signal) x = float(amplitude * (double(random()) * 0x1p-31 - 1));
    return signal;
}

Samples between(Samples signal, double from, double to, double rate) {
    const std::size_t end = std::min(signal.size(), std::size_t(to * rate));
    // Both ends are clamped, so a range past the end gives fewer samples or none.
    return signal.first(end).subspan(std::min(end, std::size_t(from * rate)));
}

bool allFinite(Samples signal) {
    return std::ranges::all_of(signal, [](float x) { return std::isfinite(x); });
}

double peak(Samples signal) {
    float highest = 0;
    for (float x : signal) highest = std::max(highest, std::abs(x));
    // std::max passes over a NaN here, so the loop alone would hide one.
    return allFinite(signal) ? highest : NAN;
}

double rms(Samples signal) {
    double energy = 0;
    for (double x : signal) energy += x * x;
    return signal.empty() ? 0 : std::sqrt(energy / double(signal.size()));
}

double decibels(double gain) {
    // The floor keeps silence finite, at -300 dB.
    return 20 * std::log10(std::max(gain, 1e-15));
}

double cents(double hertz, double reference) {
    return 1200 * std::log2(hertz / reference);
}

double largestStep(Samples signal) {
    // Compares the signal with itself shifted by one sample; a single sample gives 0.
    return signal.empty() ? 0 : largestDifference(signal.first(signal.size() - 1), signal.subspan(1));
}

double largestDifference(Samples a, Samples b) {
    if (a.size() != b.size()) return NAN;
    Signal difference(a.size());
    std::ranges::transform(a, b, difference.begin(), std::minus());
    return peak(difference);
}

double correlation(Samples a, Samples b) {
    double product = 0;
    for (std::size_t i = 0; i < a.size(); ++i) product += double(a[i]) * b[i];
    // No mean is subtracted, and b needs at least as many samples as a. If either is silent, the
    // result is NaN.
    return product / (rms(a) * rms(b) * double(a.size()));
}

long onset(Samples signal, double threshold) {
    const auto first = std::ranges::find_if(signal, [&](float x) { return std::abs(x) > threshold; });
    return first == signal.end() ? -1 : first - signal.begin();
}

double amplitudeAt(Samples signal, double hertz, double rate) {
    Complex total = 0;
    for (std::size_t i = 0; i < signal.size(); ++i)
        total += signal[i] * window(i, signal.size()) * std::polar(1.0, -kTurn * hertz * double(i) / rate);
    return std::abs(total);
}

Spectrum::Spectrum(Samples signal, double rate) {
    // Zero padding to at least twice the length narrows the bin spacing: 44100 samples become
    // 131072 values, about 0.34 Hz apart at 44100 Hz. The window spans only the signal itself.
    std::vector<Complex> x(2 * std::bit_ceil(signal.size()));
    for (std::size_t i = 0; i < signal.size(); ++i) x[i] = signal[i] * window(i, signal.size());
    transform(x);
    hertzPerBin = rate / double(x.size());
    for (std::size_t k = 0; k <= x.size() / 2; ++k) bins.push_back(std::abs(x[k]));
}

double Spectrum::strongest(double low, double high) const {
    // Keeps away from the first and last bin, because the peak's neighbours on both sides are read
    // below.
    const auto binOf = [&](double hertz) { return std::clamp(long(hertz / hertzPerBin), 1L, long(bins.size()) - 2); };
    const auto top = std::max_element(bins.begin() + binOf(low), bins.begin() + binOf(high) + 1);
    const double before = decibels(top[-1]), at = decibels(top[0]), after = decibels(top[1]);
    const double bend = before - 2 * at + after;
    // The top of a parabola through three levels in dB. With -6, 0 and -2 the bend is -8 and the
    // offset 0.25 bins upward. Without a downward bend, as may happen at the edge of the range,
    // the bin itself is taken.
    const double offset = bend < 0 ? std::clamp(0.5 * (before - after) / bend, -1.0, 1.0) : 0;
    return (double(top - bins.begin()) + offset) * hertzPerBin;
}

double Spectrum::power(double low, double high) const {
    double total = 0;
    // The low end is included and the high end is not, so adjoining bands never count a bin twice.
    for (auto k = std::size_t(std::ceil(low / hertzPerBin)); k < bins.size() && double(k) * hertzPerBin < high; ++k)
        total += bins[k] * bins[k];
    return total;
}

double Spectrum::centroid() const {
    double moment = 0;
    for (std::size_t k = 0; k < bins.size(); ++k) moment += double(k) * hertzPerBin * bins[k] * bins[k];
    // The mean frequency weighted by power; silence gives NaN.
    return moment / power(0, INFINITY);
}

double pitchNear(Samples signal, double expectedHertz, double rate) {
    const double semitone = std::exp2(1.0 / 12);
    // Searches a semitone either way: for 440 Hz, from about 415 to 466 Hz.
    return Spectrum(signal, rate).strongest(expectedHertz / semitone, expectedHertz * semitone);
}

} // namespace test
