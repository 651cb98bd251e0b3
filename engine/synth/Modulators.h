#pragma once

#include "engine/core/Patch.h"
#include "engine/dsp/Rng.h"
#include "engine/synth/Lfo.h"
#include "engine/synth/ParamSmoother.h"
#include "engine/synth/SynthControls.h"

#include <array>

namespace engine {

/// Everything that moves the sound by itself or from a wheel: the three LFOs, the Motion macro's wobble, pitch
/// bend and mod wheel. LFO 1 is wired into the voices; LFOs 2 and 3 go to two targets each.
class Modulators {
public:
    explicit Modulators(const SynthControls& settings) : controls(settings) {}

    /// Puts the tempo-synced LFOs back to their start, so that a phrase played twice sounds the same twice.
    void restartSynced();

    /// Runs LFOs 2 and 3 and Motion for one chunk. Targets that are parameters go through `params`.
    void modulate(Patch& patch, ParamSmoother& params, int samples);
    /// Runs LFO 1, whose rate the others may have moved.
    void runVoiceLfo(Patch& patch, int samples);
    void followWheels(Patch& patch, float smoothing) const;

    /// The random stream of LFOs 2 and 3, which the arpeggiator draws from too.
    Rng& random() { return sharedRandom; }

private:
    struct Route {
        Param target;
        Param amount;
    };

    struct RoutedLfo {
        Lfo lfo;
        std::array<Route, 2> routes;
        FilterLfo name;
        float Patch::*output;

        [[nodiscard]] bool isUsed(const Patch& patch) const;
    };

    struct Placement {
        float volume = 0; ///< 0 or less; -2 is silence
        float pan = 0;
    };

    static void route(const Route& route, float lfo, Patch& patch, ParamSmoother& params, Placement& placement);
    void wobble(Patch& patch, float motion, int samples, Placement& placement);

    const SynthControls& controls;
    Lfo voiceLfo{{Param::LfoWave, Param::LfoSync, Param::LfoRate}};
    std::array<RoutedLfo, 2> routed{{
        {Lfo({Param::Lfo2Wave, Param::Lfo2Sync, Param::Lfo2Rate}),
         {{{Param::Lfo2TargetA, Param::Lfo2AmountA}, {Param::Lfo2TargetB, Param::Lfo2AmountB}}},
         FilterLfo::Lfo2,
         &Patch::lfo2},
        {Lfo({Param::Lfo3Wave, Param::Lfo3Sync, Param::Lfo3Rate}),
         {{{Param::Lfo3TargetA, Param::Lfo3AmountA}, {Param::Lfo3TargetB, Param::Lfo3AmountB}}},
         FilterLfo::Lfo3,
         &Patch::lfo3},
    }};
    Rng voiceLfoRandom{12345};
    Rng sharedRandom{991};
    double slowMotionPhase = 0.2;
    double fastMotionPhase = 0.6;
};

} // namespace engine
