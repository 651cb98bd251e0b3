#pragma once

#include "engine/synth/Envelope.h"
#include "engine/synth/KeyPicker.h"

namespace engine {

/// One voice's walk through the step pattern, timed from its own note start.
class VoiceSequencer {
public:
    /// What a chunk's step asks of the voice beyond its envelopes.
    struct Cue {
        bool retrigger = false;
        std::optional<HeldKey> key; ///< the held key to follow from here on
    };

    /// Handles the step that is due, opening and closing `envelopes`, and moves on by `n` samples.
    /// `keys` is null, or the keys the sequence walks.
    Cue advance(int n, const Patch& patch, const HeldKeys* keys, VoiceEnvelopes& envelopes, Rng& rng);

    /// Back to the first step.
    void rewind();
    void forgetKeys() { picker = {}; }

    /// Starts `cents` further from the note and slides to it.
    void slideFrom(float cents);
    /// Drops what is left of a slide, so that the next chunk plays the note itself.
    void endSlide() { slide = false; }

    /// Keeps the sound where it is when the followed key lies `cents` lower. Returns the part that is left to glide:
    /// all of it on the first step, none afterwards.
    float absorb(float cents);

    /// Moves the step's pitch offset on by a chunk of `seconds` and returns it, in cents.
    float advancePitch(float seconds);
    /// Moves the step's level on by a chunk and returns it.
    float advanceLevel() { return stepLevel += (stepLevelTarget - stepLevel) * 0.5f; }

    [[nodiscard]] float level() const { return stepLevel; }
    /// The step's factor on the filter envelope's amount.
    [[nodiscard]] float filterScale() const { return stepFilterScale; }

private:
    struct Place;

    [[nodiscard]] Place placeIn(const Patch& patch) const;
    [[nodiscard]] bool takesLateKey(const Patch& patch, const HeldKeys& keys) const;
    std::optional<HeldKey> aim(const Place& place, const Patch& patch, const HeldKeys* keys, Rng& rng);
    void switchOff(VoiceEnvelopes& envelopes);

    KeyPicker picker;
    double stepPos = 0.0;       ///< steps since the note started
    std::int64_t lastStep = -1; ///< the step handled last, counted like `stepPos`
    bool sequencing = false;
    bool slide = false;
    float stepPitch = 0.0f;
    float stepPitchTarget = 0.0f;
    float stepLevel = 1.0f;
    float stepLevelTarget = 1.0f;
    float stepFilterScale = 1.0f;
};

} // namespace engine
