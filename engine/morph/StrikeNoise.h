#pragma once

// The two players of a body's strike sample. Neither follows the key: a hammer sounds the same on every string.

#include "engine/dsp/Rng.h"
#include "engine/dsp/Stereo.h"
#include "engine/morph/BodyModel.h"

namespace engine {

/// Plays the attack segment once, duller for a soft strike.
class AttackNoise {
public:
    void stop() { position = kEnd; }
    void strike(float hardness, Rng& rng, double rate);

    /// Writes the next samples, as far as the attack still reaches.
    void render(const BodyModel& model, float gain, std::span<float> out);

private:
    static constexpr float kEnd = BodyModel::kAttackBytes - 2;

    float position = kEnd; ///< in strike bytes
    float step = 0;
    float coefficient = 0;
    float lowPassed = 0;
};

/// Keeps the noise going with overlapping grains from random places of the late segment.
class GrainNoise {
public:
    void stop();

    /// Lets `samples` samples pass, starting the grains that fall due in them if `wanted`.
    void schedule(bool wanted, int samples, Rng& rng, double rate);

    /// Adds the grains to `out`.
    void render(const BodyModel& model, float gain, StereoSpan out);

private:
    struct Grain {
        float position = 0; ///< in strike bytes
        float step = 1;
        float pan = 0.5f; ///< 0 left .. 1 right
        float gain = 1;
        int remaining = 0;
        int length = 1;
        int delay = 0; ///< samples into the current chunk
    };

    static Grain draw(int delay, Rng& rng, double rate);

    std::array<Grain, 4> grains{};
    int wait = 0; ///< samples until the next grain; negative when it is overdue
};

} // namespace engine
