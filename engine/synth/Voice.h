#pragma once

#include "engine/dsp/Stereo.h"
#include "engine/dsp/Svf.h"
#include "engine/morph/Body.h"
#include "engine/synth/Filter.h"
#include "engine/synth/VoiceInput.h"
#include "engine/synth/VoiceSequencer.h"
#include "engine/synth/VoiceSource.h"

namespace engine {

/// One note: its source, filter, envelopes, sequencer and Morph body. A plain value, so that a sound moves to another
/// key by being copied. A chunk is rendered by `sequence`, `begin`, `Filter::run` and `finish`, in that order.
/// Neighbours may be rendered by different threads, so none shares a cache line.
struct alignas(64) Voice {
    /// A chunk on its way from `begin` through the filter to `finish`.
    struct Work {
        StereoChunk audio;
        Filter::Coef coef;
    };

    /// Starts a note that glides in from `fromPitch` cents. `serial` only seeds its randomness: the caller stores it.
    /// `lock` is "Unison Phase Lock", 0..1.
    void start(const VoiceInput& note, std::uint32_t serial, float fromPitch, float lock);

    /// Continues the sound of `from`, which may be this voice, and glides it to a new note. The envelopes attack again
    /// from where they are if `retrigger` is set or `from` was released.
    void takeOver(const Voice& from, const VoiceInput& note, std::uint32_t serial, bool retrigger, float lock);

    /// After `takeOver`: reaches the new note in the short time of a step's slide, whatever the Glide.
    void slideInsteadOfGlide();
    /// After `takeOver` for a step that does not slide: whatever is left of an earlier slide is dropped.
    void endSlide() { sequencer.endSlide(); }

    /// The key is up.
    void release();
    /// Cuts the ring of its Morph body. The note itself plays on, and drives the body again.
    void silenceBody() { body.reset(); }

    /// Takes its levels from the key in its own slot from now on.
    void followOwnKey(int slot);

    /// Plays the step that is due, unless the voice is releasing. `keys` is null, or the held keys to walk.
    void sequence(int n, const Patch& patch, const HeldKeys* keys);

    /// The followed key is now `cents` lower than the last: the sound stays where it is and moves on from there.
    void keepPitch(float cents) { glide += sequencer.absorb(cents); }

    /// Fills `work` with `n` unfiltered samples and the coefficients to filter them with.
    void begin(Work& work, int n, const VoiceInput& levels, const Patch& patch);

    /// Adds the filtered chunk to `dry` and, if it returns true, the body's sound to `bodyOut`. Clears `on` once a
    /// release has died away.
    bool finish(Work& work, StereoSpan dry, StereoSpan bodyOut, const VoiceInput& levels, const Patch& patch);

    [[nodiscard]] double ampLevel() const { return envelopes.ampLevel(); }
    /// The levels of the last chunk.
    [[nodiscard]] const VoiceInput& lastLevels() const { return input; }
    /// In cents: the note's pitch and what is left of its glide.
    [[nodiscard]] float soundingPitch() const { return input.pitch + glide; }

    bool on = false;              ///< sounding, releasing or a silent key
    bool silentKey = false;       ///< a held key that does not sound itself
    bool releasing = false;       ///< its key is up
    bool handOverPending = false; ///< its key is up, but it sounds on for other held keys
    bool retriggered = false;     ///< a step restarted the envelopes in this chunk
    bool keyChanged = false;      ///< the sequencer has moved on to another held key
    std::uint32_t noteSerial = 0; ///< larger is newer
    int followSlot = 0;           ///< the key whose live levels it follows
    std::uint32_t followSerial = 0;

    Filter filter;

private:
    struct OutputGains;

    void soundAgain();
    void end(bool finite);
    float advanceGlide(const Patch& patch, float seconds);
    float advanceCutoff(const VoiceInput& levels, const Patch& patch, float trackedPitch);
    [[nodiscard]] float strikeHardness(const VoiceInput& levels) const;

    void cutLows(StereoChunk& audio, float g, int n);
    Chunk advanceAmplitude(const Patch& patch, int n);
    /// Answers whether the body's sound was all numbers.
    bool addBody(const StereoChunk& audio, const OutputGains& gains, StereoSpan out, const VoiceInput& levels,
                 const Patch& patch);

    VoiceSource source;
    VoiceSequencer sequencer;
    VoiceEnvelopes envelopes;
    Svf<Float4> highPass; ///< left and right in the first two lanes
    Body body;
    Rng rng;

    VoiceInput input;        ///< the levels of the last chunk
    float glide = 0.0f;      ///< cents still to go
    float noteHz = 0.0f;     ///< after glide, bend and modulation
    float cutoffHz = 0.0f;   ///< smoothed
    float punch = 0.0f;      ///< 1 at an attack, then fading
    bool snapCutoff = false; ///< the next chunk takes its cutoff without smoothing
    bool restart = false;    ///< the next chunk punches and strikes the body
};

/// The Morph body's share of a voice's sound, 0..1; 0 when there is no body to play.
float bodyMix(const Patch& patch);

} // namespace engine
