#pragma once

#include "engine/dsp/Svf.h"
#include "engine/params/Options.h"

#include <array>

namespace engine {

/// The filter and DC blocker that an echo passes on every trip round the delay. One channel.
class EchoFilter {
public:
    struct Settings {
        float tone;      ///< 0..1, for Soft
        float cutoff;    ///< Hz, for the other kinds
        float resonance; ///< 0..1
    };

    struct Tuning {
        Tuning(DelayFilter filter, const Settings& settings, float sampleRate);

        DelayFilter kind;
        float softPole = 0.0f;
        float dcPole = 0.0f;
        float damping = 0.0f;
        SvfTuning first;
        SvfTuning second;
        /// What the feedback is turned down by to make room for the resonant peak.
        float feedbackTrim = 1.0f;
    };

    float process(float x, const Tuning& tuning);

    /// For a side that plays the other's echo, as Mono does: takes the other's filtered value as its own and blocks
    /// its DC with this side's own state. This side's stages rest.
    float processFrom(const EchoFilter& other, const Tuning& tuning);

    /// Puts the two-pole stages at rest for another kind.
    void restart() { stages = {}; }

private:
    float filtered(float x, const Tuning& tuning);
    float blocked(const Tuning& tuning);

    std::array<Svf<float>, 2> stages{};
    float output = 0.0f; ///< doubles as Soft's state, so that Soft starts where another kind left off
    float dc = 0.0f;
};

} // namespace engine
