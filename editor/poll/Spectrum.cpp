/*
 * Turns the scope's samples into bar heights: a Hann window and a Fourier transform, then the
 * strongest bin of each band in decibels, mapped to 0..1. scopeMoved limits how often this runs,
 * lets old bars sink towards the new ones, and skips the work once the bars are at 0 and the
 * scope's position stands still.
 */
#include "editor/poll/Spectrum.h"

#include "editor/layout/FrequencyAxis.h"
#include "engine/dsp/Fft.h"
#include "engine/dsp/Math.h"
#include "engine/synth/Scope.h"
#include "platform/Services.h"

#include <utility>
#include <vector>

namespace editor {
namespace {

using Bins = std::vector<std::complex<double>>;
using Heights = std::array<float, Spectrum::kBands>;

constexpr std::size_t kSize = engine::Scope::kSize;
constexpr unsigned kIntervalMilliseconds = 60;
constexpr float kSinkPerUpdate = 0.06f;
constexpr double kRangeDecibels = 66;
/// 1.5 dB an octave over the whole axis, so that the highs of a natural sound are not lost at the bottom.
constexpr double kTiltDecibels = 1.5 * 9.97;
/// Brings a full-scale sine under the Hann window to a power of 1.
constexpr double kPowerScale = 16.0 / (kSize * kSize);

Bins transformed(const engine::Scope& scope, std::size_t oldest) {
    Bins bins(kSize);
    // The window fades both ends to zero; without it the jump between the last and first sample
    // would smear over all bins.
    for (std::size_t i = 0; i < kSize; ++i)
        bins[i] = scope.at(oldest + i) * (0.5 - 0.5 * std::cos(engine::kTwoPi * static_cast<double>(i) / kSize));
    engine::fft(bins, false);
    return bins;
}

Heights measured(const Bins& bins, double sampleRate) {
    const auto binAt = [&](float place) { return frequencyAt(place) * kSize / sampleRate; };
    Heights heights{};
    for (std::size_t band = 0; band < heights.size(); ++band) {
        const float place = static_cast<float>(band) / Spectrum::kBands;
        const float nextPlace = static_cast<float>(band + 1) / Spectrum::kBands;
        // Bin 0, the constant offset, is left out. Each band gets at least one bin, so narrow low
        // bands may share one.
        const std::size_t first = std::max<std::size_t>(1, static_cast<std::size_t>(binAt(place)));
        const std::size_t end = std::max(first + 1, static_cast<std::size_t>(std::ceil(binAt(nextPlace))));

        double power = 0;
        // Bins from kSize / 2 up mirror the lower ones for real input. A band wholly above them
        // keeps a power of 0.
        for (std::size_t bin = first; bin < std::min(end, kSize / 2); ++bin) power = std::max(power, norm(bins[bin]));
        // The 1e-12 keeps the logarithm finite in silence. Before the tilt, 0 dB gives a height of
        // 1, -33 dB gives 0.5, and -66 dB or less gives 0.
        const double decibels = 10 * std::log10(power * kPowerScale + 1e-12) + place * kTiltDecibels;
        heights[band] = engine::clamp01(static_cast<float>(1 + decibels / kRangeDecibels));
    }
    return heights;
}

} // namespace

bool Spectrum::scopeMoved(const engine::Scope& scope, double sampleRate) {
    if (static_cast<unsigned>(platform::ticksSince(scopeTime)) < kIntervalMilliseconds) return false;
    scopeTime = platform::ticks();

    const std::size_t position = scope.position();
    const bool fresh = position != scopePos;
    if (!fresh && quiet) return false;
    scopePos = position;

    // Without new samples the targets are zero, so a full bar sinks by 0.06 per update and is gone
    // after 17.
    const Heights targets = fresh ? measured(transformed(scope, position), sampleRate) : Heights{};
    for (std::size_t band = 0; band < kBands; ++band)
        heights[band] = std::max(heights[band] - kSinkPerUpdate, targets[band]);
    const bool wasQuiet = std::exchange(quiet, std::ranges::max(heights) <= 0);
    // The update in which the last bar reaches 0 still counts as a change, so the empty picture
    // gets drawn.
    return !(wasQuiet && quiet);
}

} // namespace editor
