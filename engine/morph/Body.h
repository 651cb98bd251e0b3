#pragma once

#include "engine/dsp/Rng.h"
#include "engine/morph/ModeBank.h"
#include "engine/morph/StrikeNoise.h"

#include <span>

namespace engine {

/// How long the pulse of a strike lasts: a hard strike is short and bright, a tonal body is struck softly.
double strikePulseSeconds(const BodyModel& model, float hardness);

/// A voice's resonator: plays a `BodyModel` at the voice's pitch. Copyable, so that a voice can be taken over.
///
/// Three things excite its modes: a short pulse at the strike, the voice's own signal, and the recording's noise
/// (its attack once, then grains of its late segment), which is also heard directly.
class Body {
public:
    /// The release time of a note that is still held.
    static constexpr float kHeld = 99;

    /// What the voice asks of its body for one chunk.
    struct Controls {
        float pitch = 261.6f; ///< Hz
        double rate = 44100;
        float bodyGain = 1;
        float strikeAmount = 0; ///< 0 driven by the voice .. 1 struck
        float grainAmount = 0;
        float level = 0;       ///< the voice's amplitude envelope times its step level
        float release = kHeld; ///< seconds; no mode rings longer
        float shift = 0;       ///< tone shift, semitones
    };

    /// Silences the body for a new note.
    void reset();

    /// Starts an excitation; `hardness` is 0.05..1.
    void strike(const BodyModel& model, float hardness, Rng& rng, double rate);

    /// Adds `input.size()` samples (at most `kChunkSamples`) to `left` and `right`.
    void process(const BodyModel& model, std::span<const float> input, std::span<float> left, std::span<float> right,
                 const Controls& controls, Rng& rng);

    /// The decaying peak of the output, by which a released voice knows when it may end.
    [[nodiscard]] float peak() const { return outputPeak; }

private:
    /// How loud the grains should be: a tonal body's follow the voice, a struck one's the recording's own noise.
    float grainLevel(const BodyModel& model, const Controls& controls, float excite, int samples);
    /// The next samples of the strike's raised cosine, which has an area of about `strength`.
    void renderPulse(std::span<float> pulse, float strength);

    ModeBank modes;
    AttackNoise attack;
    GrainNoise grains;
    int pulseLeft = 0;
    int pulseLength = 0;
    float sinceStrike = 0; ///< seconds
    float envelope = 0;    ///< the strike's strength, fading once the key is released
    float outputPeak = 0;
    float tradedAmount = -1; ///< the strike amount the two shares below belong to
    float struckShare = 0;
    float drivenShare = 1;
};

} // namespace engine
