#pragma once

#include "engine/core/Chunk.h"
#include "engine/params/Options.h"
#include "engine/synth/Vowels.h"

#include <array>
#include <optional>

namespace engine {

/// A voice's stereo filter: a drive stage and then a ladder, a state-variable filter or five formants, all at twice
/// the sample rate.
struct Filter {
    using PerFormant = std::array<float, kFormants>;

    /// What a chunk's cutoff, resonance and drive come to. With g the warped cutoff:
    struct Coef {
        FilterType type = FilterType::Poly24Lp;
        DriveType driveType = DriveType::Soft;
        float G = 0.0f;     ///< g / (1 + g), the gain of one ladder stage
        float k = 0.0f;     ///< a ladder's feedback, a state-variable filter's damping
        float solve = 0.0f; ///< 1 / (1 + k G^4), which closes the ladder's loop without a delay
        float a1 = 0.0f;    ///< the state-variable tuning
        float a2 = 0.0f;
        float a3 = 0.0f;
        float comp = 1.0f; ///< input gain that makes up for what resonance takes from the passband
        float driveGain = 0.0f;
        float outGain = 0.0f;
        float dcCoef = 0.0f;   ///< the one-pole that takes the offset out of the lopsided drives
        float toneCoef = 0.0f; ///< the one-pole above which Bite bites
        PerFormant vowelA1{};
        PerFormant vowelA2{};
        PerFormant vowelA3{};
        PerFormant vowelGain{};
    };

    /// One voice's part in `run`.
    struct Job {
        Filter& filter;
        const Coef& coef;
        StereoChunk& audio;
    };

    /// `cutoff` in Hz, `resonance` and `drive` 0..1. Only the vowel types care about the note's frequency.
    static Coef prepare(FilterType type, float cutoff, float resonance, float drive, double sampleRate,
                        DriveType driveType, float noteHz);

    /// Filters `n` samples of two voices of the same type in place, ramping from the coefficients of their last chunk.
    static void run(const Job& a, const Job& b, int n);
    static void run(const Job& only, int n);

    /// Left and right of each state. What they mean is up to the type, and a new type takes them as it finds them.
    std::array<std::array<float, 2>, 16> state{};
    /// Where the next chunk's ramps start; nothing on a fresh filter.
    std::optional<Coef> previous;
};

} // namespace engine
