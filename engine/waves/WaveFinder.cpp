/*
 * Finds one cycle in mono samples. Short inputs and wavetables are cut by their length alone; from
 * a longer recording the loudest window is taken, its period measured by autocorrelation, and one
 * period cut out at a rising zero crossing. The stretch is then averaged down or spread out to 512
 * points and normalised.
 */
#include "engine/dsp/Math.h"
#include "engine/waves/WaveFile.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

using Samples = std::span<const float>;

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kTableCycle = 2048;
constexpr std::size_t kLongestTable = 256 * kTableCycle;

/// Within the first half minute.
Samples loudestWindow(Samples samples, double rate) {
    constexpr std::size_t kHop = 1024;
    // Needs at least `kWindow` samples, which `oneCycle` ensures. In silence no window beats an
    // energy of 0, so this first one stays.
    Samples loudest = samples.first(kWindow);
    double greatest = 0;
    for (std::size_t start = 0; static_cast<double>(start) < 30 * rate && start + kWindow < samples.size();
         start += kHop) {
        double energy = 0;
        // Every fourth sample is enough to compare loudness.
        for (std::size_t i = 0; i < kWindow; i += 4) energy += square<double>(samples[start + i]);
        if (energy > greatest) {
            greatest = energy;
            loudest = samples.subspan(start, kWindow);
        }
    }
    return loudest;
}

/// How alike the window's first `length` samples are to those `lag` later.
double likeness(Samples window, std::size_t lag, std::size_t length) {
    // The tiny start value avoids dividing by zero in silence. Only the later stretch's energy is
    // divided out, as the first stretch is the same for every lag.
    double product = 0, energy = 1e-9;
    for (std::size_t t = 0; t < length; t += 2) {
        const double later = window[t + lag];
        product += window[t] * later;
        energy += later * later;
    }
    return product / std::sqrt(energy);
}

/// Between 40 and 1200 Hz. Multiples of the period score as well as it does, so the first good peak is taken.
std::size_t periodOf(Samples window, double rate) {
    const auto lagAt = [&](double hz) { return static_cast<std::size_t>(clampTo(rate / hz, 1.0, 2000.0)); };
    // At 44100 Hz the lags run from 36 to 1102. At 96000 Hz the cap of 2000 raises the lowest
    // pitch to 48 Hz.
    const std::size_t minLag = lagAt(1200), maxLag = lagAt(40);

    std::vector<double> scores(maxLag + 1, 0.0);
    // Comparing `kWindow - maxLag` samples keeps even the longest lag inside the window.
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) scores[lag] = likeness(window, lag, kWindow - maxLag);
    const double good = 0.9 * std::ranges::max(scores);
    for (std::size_t lag = minLag + 1; lag < maxLag; ++lag)
        if (scores[lag] > good && scores[lag] >= scores[lag - 1] && scores[lag] >= scores[lag + 1]) return lag;
    // Without a clear peak the shortest lag serves as the period.
    return minLag;
}

std::size_t risingCrossing(Samples period) {
    for (std::size_t k = 1; k < period.size(); ++k)
        if (period[k - 1] < 0 && period[k] >= 0) return k;
    return 0;
}

Samples oneCycle(Samples samples, double rate) {
    if (samples.size() <= kWindow) return samples;
    if (samples.size() % kTableCycle == 0 && samples.size() <= kLongestTable) return samples.first(kTableCycle);
    const Samples window = loudestWindow(samples, rate);
    const std::size_t period = periodOf(window, rate);
    // Crossing and period are each at most 2000, so the cut always fits into the 4096 samples.
    return window.subspan(risingCrossing(window.first(period)), period);
}

/// Each point is the mean of its share of the stretch, less the stretch's own mean.
Cycle resampled(Samples stretch) {
    const auto length = static_cast<double>(stretch.size());
    const double mean = std::accumulate(stretch.begin(), stretch.end(), 0.0) / length;
    const double share = length / kCycleLength;
    Cycle cycle{};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        // With 768 samples a share is 1.5: point 0 takes sample 0 and half of sample 1, point 1
        // the other half and sample 2. With fewer than 512 samples, neighbouring points share one.
        const double from = static_cast<double>(i) * share, to = from + share;
        double sum = 0;
        for (auto j = static_cast<std::size_t>(from); j < stretch.size() && static_cast<double>(j) < to; ++j) {
            const auto edge = static_cast<double>(j);
            sum += (stretch[j] - mean) * (std::min(to, edge + 1) - std::max(from, edge));
        }
        cycle[i] = static_cast<float>(sum / share);
    }
    return cycle;
}

} // namespace

bool waveFromAudio(Samples samples, double rate, Cycle& cycle) {
    if (samples.size() < 8) return false;
    const Cycle found = resampled(oneCycle(samples, rate));
    const auto [low, high] = std::ranges::minmax(found);
    const float peak = std::max(-low, high);
    // Also catches a constant input, which is zero once its mean is gone. `cycle` is left
    // untouched on failure.
    if (peak < 1e-4f) return false;
    std::ranges::transform(found, cycle.begin(), [&](float point) { return point / peak; });
    return true;
}

} // namespace engine
