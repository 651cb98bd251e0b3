#pragma once

#include "engine/dsp/Rng.h"
#include "engine/morph/BodyModel.h"

#include <span>

namespace engine {

/// A voice's resonator: plays a `BodyModel` at the voice's pitch. Copyable, so that a voice can be taken over.
class Body {
public:
    static constexpr int kMaxChunk = 16;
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

    /// Adds `input.size()` samples (at most `kMaxChunk`) to `left` and `right`.
    void process(const BodyModel& model, std::span<const float> input, std::span<float> left, std::span<float> right,
                 const Controls& controls, Rng& rng);

    /// The decaying peak of the output, by which a released voice knows when it may end.
    [[nodiscard]] float peak() const { return outputPeak; }

private:
    float outputPeak = 0;
};

} // namespace engine
