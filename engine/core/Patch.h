#pragma once

#include "engine/core/Sizes.h"
#include "engine/core/Step.h"
#include "engine/core/WaveRef.h"
#include "engine/params/Options.h"
#include "engine/params/Param.h"

#include <array>

namespace engine {

struct BodyModel;
struct Stack;

/// The share of the remaining distance that each stage of an envelope covers per sample.
struct EnvelopeRates {
    float attack = 0;
    float decay = 0;
    float release = 0;
};

/// Everything voices and effects know of the sound during one control chunk. A plain value; its pointers
/// stay valid until the end of the block it was made for.
struct Patch {
    /// Every parameter in its real unit, after smoothing, the Shape macros and LFOs 2 and 3.
    ParamArray<float> value{};

    float lfo1 = 0;      ///< -1..1
    float lfo2 = 0;      ///< 0 while nothing uses it
    float lfo3 = 0;      ///< 0 while nothing uses it
    float filterLfo = 0; ///< the one of the three that "Filter LFO" picks

    float pitchMod = 0;                         ///< cents, all oscillators
    std::array<float, kOscillators> oscPitch{}; ///< cents, per oscillator
    float cutoffMod = 0;                        ///< octaves
    float pulseWidthMod = 0;                    ///< share of a cycle

    /// Volume and pan modulation, ramped from the previous chunk's gain to this one's.
    float gainLeftPrev = 1;
    float gainLeft = 1;
    float gainRightPrev = 1;
    float gainRight = 1;

    float bend = 0;        ///< cents
    float vibrato = 0;     ///< cents the mod wheel adds to "LFO to Pitch"
    float wheelCutoff = 0; ///< octaves the mod wheel adds to the cutoff

    double sampleRate = 44100;
    std::array<WaveRef, kOscillators> wave{};
    std::array<const Stack*, kOscillators> stack{};

    EnvelopeRates filterEnvelope;
    EnvelopeRates ampEnvelope;
    float highPass = 0; ///< tan(pi f / sampleRate) of the voice high-pass; 0 switches it off

    std::array<Step, kSteps> steps{};
    double tempo = 120;              ///< beats per minute
    const BodyModel* body = nullptr; ///< null when the Morph source has none
    float attackPunch = 0;
    bool legacy = false; ///< "Envelope to Pitch" follows the filter envelope, as older sounds expect

    float operator[](Param param) const { return value[param]; }
    float& operator[](Param param) { return value[param]; }

    /// A choice parameter as its option enum, or as its plain index.
    template <class Option = int> [[nodiscard]] Option choice(Param param) const {
        return static_cast<Option>(static_cast<int>((*this)[param]));
    }
    [[nodiscard]] bool isOn(Param param) const { return (*this)[param] > 0.5f; }

    /// Derives both envelopes' rates and the high-pass from `value` and `sampleRate`.
    void updateCoefficients();

    /// Every parameter at its default, with its coefficients; no stacks and no wave tables.
    static Patch defaults(double sampleRate = 44100);
};

} // namespace engine
