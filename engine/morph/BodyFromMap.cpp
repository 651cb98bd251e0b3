/*
 * Finds a body for an imprint, or makes one up. A built-in's name yields the shared built-in body;
 * otherwise the imprint's average spectrum weights 24 harmonics of 220 Hz, a spectral envelope and
 * invented noise are added, and the result is calibrated. Each made-up body is a new object.
 */
#include "engine/dsp/Math.h"
#include "engine/dsp/Rng.h"
#include "engine/morph/Bodies.h"

namespace engine {

namespace {

constexpr int kHarmonics = 24;
constexpr double kPitch = 220;

using Powers = std::array<double, kNumBands>;

Powers meanPowers(const Imprint& imprint) {
    Powers powers{};
    for (int frame = 0; frame < imprint.frames; ++frame)
        for (int band = 0; band < kNumBands; ++band)
            if (const std::uint8_t cell = imprint.frame(frame)[band]; cell != 0)
                powers[band] += square(decibelsToGain<double>(cellDb(cell))) / imprint.frames;
    return powers;
}

/// The power of a saw's harmonic after the imprint has filtered it.
double harmonicPower(const Powers& powers, int harmonic) {
    // Harmonic 1 lands at about 4.28, so it reads 28% of the way from band 4 to band 5; harmonic
    // 24 lands near 19.5. The division by the square is the saw's own 1/n amplitude.
    const double position = std::log2(harmonic * kPitch / kLowestBandHz) * kBandsPerOctave;
    const int below = std::clamp(static_cast<int>(position), 0, kNumBands - 2);
    return std::lerp(powers[below], powers[below + 1], position - below) / square(harmonic);
}

/// Soft noise: a burst that fades out as the attack, then steady.
void inventStrike(BodyModel& model) {
    // The fixed seed gives every invented body the same noise.
    Rng rng{7};
    double noise = 0;
    for (int i = 0; i < BodyModel::kStrikeBytes; ++i) {
        noise += 0.4 * (rng.bipolar() - noise);
        const double envelope = i < BodyModel::kAttackBytes ? 1 - static_cast<double>(i) / BodyModel::kAttackBytes : 1;
        model.strike[i] = encodeStrike(noise * envelope);
    }
    model.attackLevel = model.lateLevel = 0.1f;
}

BodyModel harmonicBody(const Imprint& imprint) {
    if (imprint.frames <= 2) return {};
    const Powers powers = meanPowers(imprint);

    BodyModel model{.tonalShare = 1, .refPitch = kPitch};
    double total = 0;
    for (int harmonic = 1; harmonic <= kHarmonics; ++harmonic) {
        const double power = harmonicPower(powers, harmonic);
        model.addHarmonic(harmonic, std::sqrt(power));
        total += power;
    }
    // Also reached when only bands below 4 or above 20 sound, since no harmonic reads those.
    // Returning a fresh model drops the modes added above.
    if (total <= 0) return {};
    model.normaliseAmps();

    for (int band = 0; band < kNumBands; ++band) {
        // The 1e-6 keeps the logarithm finite: an empty band gives -60 dB before the tilt of -3 dB
        // per octave above the pitch.
        const double db = 10 * std::log10(powers[band] / total + 1e-6) - 3 * std::log2(bandCentre(band) / kPitch);
        model.band[band] = std::max(BodyModel::kBandFloorDb, static_cast<float>(db));
    }
    inventStrike(model);
    calibrate(model);
    return model;
}

} // namespace

std::shared_ptr<const BodyModel> bodyFromMap(const Imprint& imprint) {
    if (const int row = builtInNamed(imprint.name); row >= 0) return builtInBody(row);
    return std::make_shared<const BodyModel>(harmonicBody(imprint));
}

} // namespace engine
