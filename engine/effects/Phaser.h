#pragma once

#include "engine/dsp/Stereo.h"

#include <array>

namespace engine {

/// Six swept all-pass stages a side with saturated feedback. The right sweep runs a quarter cycle ahead of the left.
class Phaser {
public:
    struct Settings {
        float rate;     ///< Hz
        float depth;    ///< 0..1
        float feedback; ///< 0..1
        float pan;      ///< -1..1: the side that keeps the effect
    };

    void prepare(float rate) { sampleRate = rate; }
    void flush() { left = right = {}; }
    void process(StereoSpan chunk, const Settings& settings, float mix);

private:
    struct Channel {
        float allPassed(float x, float coefficient, float feedback);

        std::array<float, 6> stages{};
        float fedBack = 0.0f;
    };

    float coefficientAt(float phase, float depth) const;

    float sampleRate = 44100.0f;
    float lfoPhase = 0.0f;
    Channel left;
    Channel right;
};

} // namespace engine
