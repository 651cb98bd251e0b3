#pragma once

#include "engine/core/Patch.h"
#include "engine/synth/Unison.h"

#include <algorithm>
#include <array>

namespace engine {

/// What an oscillator's knobs come to for one note and one chunk.
struct OscSetting {
    bool sounds = false;
    Form form = Form::Saw;
    float gain = 1.0f;       ///< evens out the forms' loudness; negative when inverted
    float increment = 0.0f;  ///< cycles per sample
    int semitones = 0;       ///< the coarse tuning, octaves included
    float pulseWidth = 0.5f; ///< as set, before modulation
    float detune = 0.0f;     ///< factor on the stack's detune offsets
    float separation = 0.0f;

    /// The gains of the right side's main and twin stack. The twin has no left side.
    [[nodiscard]] float mainRightGain() const;
    [[nodiscard]] float twinRightGain() const;
};

using OscSettings = std::array<OscSetting, kOscillators>;

/// How far Separation at its fullest tunes each of the two stacks away from the note, as a share of its frequency.
inline constexpr float kSeparationDetune = 0.0046f;
/// The corner of oscillator 1's low cut, as a share of its frequency.
inline constexpr float kLowCutRatio = 0.7f;

/// Oscillator 1's built-in forms lose what their detuned voices would pile up under the fundamental.
constexpr bool hasLowCut(int osc, Form form) {
    return osc == 0 && form != Form::Drawn;
}

constexpr float playablePulseWidth(float width) {
    return std::clamp(width, 0.03f, 0.97f);
}

/// `pitch` in cents; `drift` holds the note's two wandering values. A silent oscillator is left unset, except for
/// oscillator 1, which the sub follows.
OscSettings oscSettings(const Patch& patch, float pitch, const std::array<float, 2>& drift);

} // namespace engine
