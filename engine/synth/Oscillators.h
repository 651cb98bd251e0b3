/*
 * Lists which parameters belong to which oscillator, so that other code can loop over the
 * oscillators by index. What oscillator 1 lacks is an empty optional, which a reader has to test
 * before using it, as `oscSettings` does by giving a fallback value.
 */
#pragma once

#include "engine/core/Sizes.h"
#include "engine/params/Param.h"

#include <array>
#include <optional>

namespace engine {

/// The parameters of one oscillator. Oscillator 1 has no tuning finer than octaves and no pulse width.
struct OscParams {
    Param wave;
    Param octave;
    std::optional<Param> semitones;
    std::optional<Param> fine;
    std::optional<Param> pulseWidth;
    Param level;
    Param voices;
    Param detune;
    Param mix;
    Param width;
    Param spread;
    Param stack;
    Param separation;
    Param pan;
    Param invert;
};

// Filled by position. Neighbouring fields often share a type, so two swapped entries would still
// compile and tie a knob to the wrong job; keep to the order of `OscParams`.
inline constexpr std::array<OscParams, kOscillators> kOsc{{
    {Param::Osc1Wave, Param::Osc1Octave, std::nullopt, std::nullopt, std::nullopt, Param::Osc1Level, Param::Osc1Voices,
     Param::Osc1Detune, Param::Osc1Mix, Param::Osc1Width, Param::Osc1Spread, Param::Osc1Stack, Param::Osc1Separation,
     Param::Osc1Pan, Param::Osc1Invert},
    {Param::Osc2Wave, Param::Osc2Octave, Param::Osc2Semitones, Param::Osc2Fine, Param::Osc2PulseWidth, Param::Osc2Level,
     Param::Osc2Voices, Param::Osc2Detune, Param::Osc2Mix, Param::Osc2Width, Param::Osc2Spread, Param::Osc2Stack,
     Param::Osc2Separation, Param::Osc2Pan, Param::Osc2Invert},
    {Param::Osc3Wave, Param::Osc3Octave, Param::Osc3Semitones, Param::Osc3Fine, Param::Osc3PulseWidth, Param::Osc3Level,
     Param::Osc3Voices, Param::Osc3Detune, Param::Osc3Mix, Param::Osc3Width, Param::Osc3Spread, Param::Osc3Stack,
     Param::Osc3Separation, Param::Osc3Pan, Param::Osc3Invert},
}};

} // namespace engine
