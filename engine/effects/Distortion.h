#pragma once

#include "engine/dsp/Stereo.h"
#include "engine/params/Options.h"

#include <array>
#include <optional>
#include <span>

namespace engine {

/// Eighteen waveshapers, anti-aliased without oversampling: each output sample is the mean of the curve between the
/// previous input and this one, found as the difference quotient of the curve's antiderivative.
class Distortion {
public:
    struct Settings {
        DistortionType kind;
        float drive; ///< 0..1
        float tone;  ///< 0..1; 1 leaves the highs alone
    };

    void prepare(float rate);
    void flush();
    void process(StereoSpan chunk, const Settings& settings, float mix);

private:
    /// The one-pole coefficients that depend on the sample rate alone.
    struct Poles {
        float highs = 0.0f; ///< what Tape emphasises and the Exciter shapes
        float mids = 0.0f;  ///< what Overdrive shapes
        float lows = 0.0f;  ///< what the Transformer shapes
        float deEmphasis = 0.0f;
        float dc = 0.0f;
    };

    /// What one chunk's settings come to.
    struct Voicing;

    struct Channel {
        /// Forgets what belonged to the previous kind.
        void enter(DistortionType newKind);
        void process(std::span<float> samples, const Voicing& voicing);

        float shaped(float x, const Voicing& voicing);
        float throughCurve(float x, const Voicing& voicing);
        float crushed(float x, const Voicing& voicing);
        float meanUpTo(double y, double integral) const;
        float sampledAndHeld(float x, float period);

        float previousInput = 0.0f;
        double previousIntegral = 0.0;
        float split = 0.0f; ///< the low-pass that divides the input into a shaped and a clean part
        float deEmphasis = 0.0f;
        float held = 0.0f;
        float sinceHold = 0.0f; ///< samples
        float dc = 0.0f;
        std::array<float, 2> tone{};
    };

    float sampleRate = 44100.0f;
    Poles poles;
    std::optional<DistortionType> kind;
    float smoothedTone = 1.0f;
    Channel left;
    Channel right;
};

} // namespace engine
