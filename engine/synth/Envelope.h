#pragma once

#include "engine/core/Chunk.h"
#include "engine/core/Patch.h"

namespace engine {

/// An exponential attack, decay and release. Changing the stage keeps the level, so a new attack never clicks.
struct Envelope {
    enum class Stage { Attack, Decay, Release };

    double level = 0.0;
    Stage stage = Stage::Attack;

    /// Moves on by `n` samples and returns the level at each of them.
    Chunk advance(const EnvelopeRates& rates, float sustain, int n);
};

/// The three envelopes of a voice.
class VoiceEnvelopes {
public:
    void attack() { amp.stage = filter.stage = Envelope::Stage::Attack; }
    void release() { amp.stage = filter.stage = Envelope::Stage::Release; }
    [[nodiscard]] bool released() const { return amp.stage == Envelope::Stage::Release; }

    /// A filter attack of no length is over before the chunk's cutoff is read.
    void skipInstantAttack(const Patch& patch);

    /// Moves all three on by `n` samples and returns the amplitude at each of them.
    Chunk advance(const Patch& patch, int n);

    [[nodiscard]] double ampLevel() const { return amp.level; }
    [[nodiscard]] float filterLevel() const { return static_cast<float>(filter.level); }
    /// What "Envelope to Pitch" adds to the pitch.
    [[nodiscard]] float pitchCents(const Patch& patch) const;

private:
    void followFilter(const Envelope& before, float decay, int n);

    Envelope amp;
    Envelope filter;
    /// Rises with the filter's attack, then falls to 0 at its decay rate, through sustain and release alike.
    double pitchLevel = 0.0;
};

} // namespace engine
