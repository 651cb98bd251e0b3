#pragma once

#include "engine/core/Patch.h"
#include "engine/synth/Modulators.h"
#include "engine/synth/ParamSmoother.h"
#include "engine/synth/StackRings.h"
#include "engine/synth/SynthControls.h"
#include "engine/synth/WaveSlot.h"

#include <array>
#include <span>

namespace engine {

/// Makes the patches of a block, one per control chunk. All are made before any voice renders, so that each
/// voice can then run through the whole block by itself, on any thread.
class ControlStage {
public:
    /// What stays the same throughout a block.
    struct Block {
        int samples = 0;
        const BodyModel* body = nullptr;
        bool anyVoice = false;
        bool phraseOn = false;
    };

    ControlStage(const SynthControls& settings, std::span<WaveSlot, kOscillators> waveSlots)
        : controls(settings), waves(waveSlots), params(settings), modulators(settings) {}

    void setSampleRate(double rate);

    /// For a note out of silence: nothing glides in from the settings that the last note ended with.
    void startAfresh();

    /// The patches stay valid until the next call.
    std::span<const Patch> run(const Block& block);

    [[nodiscard]] const Patch& patch() const { return live; }
    [[nodiscard]] const Macros& macros() const { return params.macros(); }
    Rng& random() { return modulators.random(); }

private:
    void control(const Block& block, int samples, bool firstChunk);

    const SynthControls& controls;
    std::span<WaveSlot, kOscillators> waves;
    ParamSmoother params;
    Modulators modulators;
    StackRings stacks;
    Patch live = Patch::defaults();
    std::array<Patch, kBlockChunks> snapshots{};
};

} // namespace engine
