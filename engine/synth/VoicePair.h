#pragma once

#include "engine/core/Patch.h"
#include "engine/core/Sizes.h"
#include "engine/synth/HeldKeys.h"
#include "engine/synth/VoiceInput.h"

#include <array>
#include <atomic>
#include <span>

namespace engine {

struct Voice;

/// The buffers one thread adds its voices into.
struct alignas(128) MixLane {
    using Buffer = std::array<float, kBlockSamples>;

    Buffer left{};
    Buffer right{};
    Buffer bodyLeft{}; ///< the Morph bodies, kept apart because they bypass the morph bank
    Buffer bodyRight{};
    bool bodyWritten = false;
};

/// What all voice pairs of one block share. A pair writes only its own two voices and their ramps.
struct VoiceBlock {
    Voice* voices = nullptr;                  ///< all kVoices, by slot
    SlotInput* inputs = nullptr;              ///< likewise
    std::span<const Patch> patches;           ///< one per chunk
    std::span<std::atomic<bool>> retriggered; ///< per chunk, set (relaxed) when a sequencer step restarts a voice
    const HeldKeys* heldKeys = nullptr;       ///< what the lead voice's sequence walks; may be empty
    int leadSlot = kNoSlot;
    int length = 0; ///< samples of this block
    int rest = 0;   ///< samples from this block's start to the end of the render call, where the ramps arrive
};

/// Adds the voices in slots `first` and `second` (or kNoSlot) to `lane`, for the whole block. Voices go in
/// pairs so that the filter can run two stereo voices in four vector lanes.
void renderPair(const VoiceBlock& block, int first, int second, MixLane& lane);

} // namespace engine
