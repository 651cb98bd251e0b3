#pragma once

#include "engine/dsp/Svf.h"

#include <array>
#include <cstddef>
#include <span>

namespace engine {

/// One equalizer stage: a state-variable filter whose input, band and low outputs are mixed. Neutral by default.
struct EqBand : SvfTuning {
    float m0 = 1.0f; ///< weight of the input
    float m1 = 0.0f; ///< weight of the band output
    float m2 = 0.0f; ///< weight of the low output
    float g = 0.0f;  ///< tan(pi * frequency / sample rate), shifted for the shelves
    float k = 1.0f;  ///< damping, 1 / Q

    /// A low shelf turning at the warped frequency `g`, with a gain of `amplitude` squared.
    static EqBand lowShelf(float g, float k, float amplitude);

    template <class T> T process(T input, Svf<T>& state) const {
        const auto [band, low] = state.process(input, *this);
        return input * m0 + band * m1 + low * m2;
    }
};

inline constexpr std::size_t kEqStageCount = 8;

/// The stages that are not neutral, in the order they run.
struct EqStages {
    std::array<EqBand, kEqStageCount> bands{};
    /// The role of each: 0 and 1 low cut, 2 low shelf, 3 and 4 the bells, 5 high shelf, 6 and 7 high cut.
    std::array<std::size_t, kEqStageCount> ids{};
    std::size_t count = 0;

    /// The linear gain of all stages together at a frequency in Hz.
    float magnitudeAt(float frequency, float sampleRate) const;
};

// A point at its neutral setting has no stage.
constexpr bool eqLowCutActive(float frequency) {
    return frequency > 10.5f;
}
constexpr bool eqHighCutActive(float frequency) {
    return frequency < 19900.0f;
}
constexpr bool eqGainActive(float decibels) {
    return decibels > 0.02f || decibels < -0.02f;
}

/// The stages for `values`, the real parameter values by parameter number. The "EQ" switch is not read.
/// The audio runs this list and the editor draws it, so picture and sound agree.
EqStages eqStages(std::span<const float> values, float sampleRate);

/// Whether `eqStages` would give any stage.
bool hasEqStages(std::span<const float> values);

} // namespace engine
