#pragma once

#include "engine/core/Patch.h"
#include "engine/dsp/Rng.h"
#include "engine/params/Options.h"
#include "engine/params/Param.h"

#include <array>

namespace engine {

/// Beats per cycle by `LfoSync` option; a free LFO uses its rate knob instead.
inline constexpr auto kSyncBeats = std::to_array<double>({0, 16, 8, 4, 2, 1.5, 1, 2.0 / 3, 0.5, 1.0 / 3, 0.25});
static_assert(kSyncBeats.size() == kOptionCount<LfoSync>);

/// One low-frequency oscillator, shared by all voices and stepped once per control chunk.
class Lfo {
public:
    struct Knobs {
        Param wave;
        Param sync;
        Param rate;
    };

    explicit Lfo(const Knobs& ownKnobs) : knobs(ownKnobs) {}

    /// Moves the phase on; each new cycle draws the next level of the Random wave.
    void advance(const Patch& patch, int samples, Rng& random);

    /// The output, -1..1, moved from `previous` toward the wave. A 1 ms slew takes the click out of its jumps.
    [[nodiscard]] float output(const Patch& patch, int samples, float previous) const;

    void restart() { phase = 0; }
    [[nodiscard]] Param syncKnob() const { return knobs.sync; }

private:
    [[nodiscard]] float wave(LfoWave form) const;

    Knobs knobs;
    double phase = 0;
    float randomLevel = 0;
};

} // namespace engine
