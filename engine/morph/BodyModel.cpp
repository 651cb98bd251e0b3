/*
 * Fills in a model's modes and converts its strike noise to and from one byte a sample.
 */
#include "engine/morph/BodyModel.h"

#include <cmath>

namespace engine {

namespace {

constexpr int kSignBit = 0x80;
constexpr int kFullScale = 127;
constexpr double kMu = 255;

double peakOf(std::span<const double> samples) {
    // Not 0, so that a silent segment can still be divided by its peak.
    double peak = 1e-9;
    for (const double sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

} // namespace

void BodyModel::clearModes() {
    modes = 0;
    ratio = amp = decay = {};
}

// `modes` must be below `kMaxModes` on entry.
void BodyModel::addHarmonic(int harmonic, double amplitude) {
    ratio[modes] = static_cast<float>(harmonic);
    amp[modes] = static_cast<float>(amplitude);
    decay[modes] = drivenDecay(ratio[modes]);
    ++modes;
}

void BodyModel::normaliseAmps() {
    double energy = 0;
    // Runs over all 32 slots, so unused ones must be 0, as `clearModes` leaves them. Amplitudes 3
    // and 4 become 0.6 and 0.8.
    for (const double a : amp) energy += a * a;
    if (energy <= 0) return;
    for (float& a : amp) a = static_cast<float>(a / std::sqrt(energy));
}

double BodyModel::storeAttack(std::span<const double> samples) {
    constexpr double kFadeIn = 24;
    constexpr double kFadeOut = 0.35 * kAttackBytes;
    const double peak = peakOf(samples);
    // The gain is 0 at the first sample, a half at sample 12 and 1 from 24 on, then falls over the
    // last 35%.
    for (int i = 0; i < kAttackBytes; ++i)
        strike[i] = encodeStrike(samples[i] / peak * std::min({1.0, i / kFadeIn, (kAttackBytes - i) / kFadeOut}));
    return peak;
}

double BodyModel::storeLate(std::span<const double> samples) {
    const double peak = peakOf(samples);
    for (int i = 0; i < kLateBytes; ++i) strike[kAttackBytes + i] = encodeStrike(samples[i] / peak);
    return peak;
}

std::uint8_t encodeStrike(double value) {
    // Quiet values get most of the codes: 0.01 becomes 29 of 127, and -0.01 becomes 157. Anything
    // beyond 1 is held at full scale.
    const double magnitude = std::log1p(kMu * std::min(1.0, std::abs(value))) / std::log1p(kMu);
    return static_cast<std::uint8_t>(std::lround(kFullScale * magnitude) + (value < 0 ? kSignBit : 0));
}

const std::array<float, 256>& strikeValues() {
    static const auto table = [] {
        std::array<float, 256> values{};
        for (int code = 0; code <= kFullScale; ++code) {
            // The inverse of `encodeStrike`, with each negative value 128 places above its
            // positive twin.
            values[code] = static_cast<float>(std::expm1(std::log1p(kMu) * code / kFullScale) / kMu);
            values[code + kSignBit] = -values[code];
        }
        return values;
    }();
    return table;
}

} // namespace engine
