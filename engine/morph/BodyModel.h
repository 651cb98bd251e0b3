#pragma once

#include "engine/morph/Bands.h"

#include <array>
#include <cstdint>
#include <span>

namespace engine {

/// What rings in a recording: decaying modes, a spectral envelope and a short sample of its noise.
/// A model is built, calibrated, and from then on shared as const between threads.
struct BodyModel {
    static constexpr int kMaxModes = 32;
    static constexpr int kStrikeRate = 22050;
    static constexpr int kAttackBytes = 6144;
    static constexpr int kLateBytes = 8192;
    static constexpr int kStrikeBytes = kAttackBytes + kLateBytes;
    static constexpr float kBandFloorDb = -60;

    using PerMode = std::array<float, kMaxModes>;

    int modes = 0;                                   ///< 0 means no body
    float tonalShare = 0;                            ///< share of sustained energy, 0..1
    float attackLevel = 0;                           ///< level of the attack segment of `strike`
    float lateLevel = 0;                             ///< level of the grains cut from its late segment
    float residualPeak = 0.01f;                      ///< seconds from the strike to the loudest noise
    float residualDecay = 0.3f;                      ///< seconds for the noise to fall 60 dB after that
    PerMode ratio{};                                 ///< frequency over the fundamental
    PerMode amp{};                                   ///< the squares sum to 1
    PerMode decay{};                                 ///< seconds to fall 60 dB
    float refPitch = 261.6f;                         ///< the fundamental the body was measured at, Hz
    BandLevels band{};                               ///< spectral envelope in dB; tonal bodies only
    float strikeGain = 1;                            ///< set by `calibrate`
    float resonatorGain = 1;                         ///< set by `calibrate`
    std::array<std::uint8_t, kStrikeBytes> strike{}; ///< mu-law: the attack, then the late segment

    /// Blown or bowed rather than struck: it sounds for as long as it is driven.
    [[nodiscard]] bool tonal() const { return tonalShare > 0.5f; }

    void clearModes();

    /// Appends a whole-numbered mode with the ring time of a driven one.
    void addHarmonic(int harmonic, double amplitude);

    /// Scales the modes so that the squares of their amplitudes sum to 1.
    void normaliseAmps();

    /// Store a segment of `strike` from as many samples, scaled to full range, and return the peak they had.
    /// The attack is faded in and out.
    double storeAttack(std::span<const double> samples);
    double storeLate(std::span<const double> samples);
};

/// The ring time of a driven mode in seconds: long enough to colour a note, short enough to follow it.
inline float drivenDecay(float ratio) {
    return 0.34f / std::sqrt(ratio);
}

/// A strike byte is a sign bit over a 7-bit mu-law magnitude (mu = 255). Values are -1..1.
std::uint8_t encodeStrike(double value);
const std::array<float, 256>& strikeValues();

/// Plays the model through the real resonator and sets its two gains, so that every body strikes and
/// resonates about equally loud. Simulates 1.2 s of audio: not for the audio thread.
void calibrate(BodyModel& model);

} // namespace engine
