// Pitch by the cumulative-mean-normalised difference function: a periodic signal hardly differs from itself
// one period later, and dividing by the mean of all shorter lags keeps very short lags from winning.

#include "engine/morph/bodyscan/Scan.h"

#include <algorithm>

namespace engine::bodyscan {

namespace {

constexpr double kLowestPitch = 55;
constexpr double kHighestPitch = 1400;
constexpr double kWindowSeconds = 0.035;
constexpr double kClearDip = 0.16;

/// One value for each lag from 0 to `longestLag`; 1 means no likeness.
std::vector<double> normalisedDifference(std::span<const float> signal, int window, int longestLag) {
    std::vector<double> difference(longestLag + 1);
    for (int offset = 0; offset < window; offset += 2) {
        const std::span<const float> from = signal.subspan(offset);
        const float now = from[0];
        for (int lag = 1; lag <= longestLag; ++lag) {
            const double step = now - from[lag];
            difference[lag] += step * step;
        }
    }
    double sum = 0;
    for (int lag = 0; lag <= longestLag; ++lag) {
        sum += difference[lag];
        difference[lag] = sum > 0 ? difference[lag] * lag / sum : 1;
    }
    return difference;
}

/// The first clear dip, which is the period rather than a multiple of it; failing that the deepest, or 0.
int periodOf(std::span<const double> difference, int shortestLag) {
    int deepest = 0;
    for (int lag = shortestLag; lag + 1 < std::ssize(difference); ++lag) {
        if (difference[lag] > difference[lag - 1] || difference[lag] > difference[lag + 1]) continue;
        if (difference[lag] < kClearDip) return lag;
        if (difference[lag] < difference[deepest]) deepest = lag;
    }
    return deepest;
}

} // namespace

double pitchAt(std::span<const float> signal, std::size_t position, double rate, double& confidence) {
    confidence = 0;
    const auto longestLag = static_cast<int>(rate / kLowestPitch);
    const auto window = static_cast<int>(kWindowSeconds * rate);
    if (position + longestLag + window >= signal.size()) return 0;

    const std::vector<double> difference = normalisedDifference(signal.subspan(position), window, longestLag);
    const int lag = periodOf(difference, std::max(2, static_cast<int>(rate / kHighestPitch)));
    if (lag == 0) return 0;

    confidence = std::max(0.0, 1 - difference[lag]);
    const double curvature = difference[lag - 1] - 2 * difference[lag] + difference[lag + 1];
    const double shift = curvature > 1e-12 ? (difference[lag - 1] - difference[lag + 1]) / (2 * curvature) : 0;
    return rate / (lag + shift);
}

} // namespace engine::bodyscan
