#pragma once

#include "engine/core/Patch.h"
#include "engine/effects/Effects.h"
#include "tests/support/Meters.h"

#include <functional>
#include <utility>
#include <vector>

namespace test {

/// An effect chain on its own, fed chunk by chunk as the synth feeds it.
struct EffectsRig {
    /// Parameters in real units.
    using Values = std::vector<std::pair<engine::Param, double>>;

    struct Output {
        Signal left;
        Signal right;
    };

    /// Starts from the default patch, with the mix levels settled and every unit at rest.
    explicit EffectsRig(const Values& values = {}, double sampleRate = 44100);

    void set(const Values& values);
    template <class Option> void choose(engine::Param param, Option option) {
        patch[param] = static_cast<float>(option);
    }

    void process(engine::StereoSpan block);
    Output run(Signal left, Signal right);
    Output run(const Signal& mono) { return run(mono, mono); }

    /// The answer to one sample of this height in both channels.
    Output impulseResponse(double seconds, float height = 1.0f);

    /// The gain in dB of the left channel for a sine, once it has settled.
    double gainAt(double hertz, double amplitude = 0.1);

    /// Every unit switched on, the equalizer with all its stages.
    static Values everything();

    double rate;
    double tempo = 120;
    engine::Effects effects;
    engine::Patch patch;
    /// Called before each chunk with the seconds since the run began.
    std::function<void(double)> automation;
};

} // namespace test
