#pragma once

#include "engine/core/Patch.h"
#include "engine/dsp/Stereo.h"
#include "engine/synth/Keys.h"
#include "engine/synth/VoicePair.h"
#include "engine/synth/VoicePool.h"
#include "engine/synth/Workers.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <span>

namespace engine {

/// Renders the sounding voices of a block in pairs and sums them. A busy block is shared with the worker threads,
/// each of which adds into a lane of its own.
class VoiceMixer {
public:
    void setMulticore(bool on);
    [[nodiscard]] bool multicore() const { return multicoreOn; }

    /// Writes the sum of the voices, without their Morph bodies, and returns how many sounded. `rest` counts the
    /// samples from the block's start to the end of the render call.
    int render(StereoSpan out, int rest, VoicePool& pool, const Keys& keys, std::span<const Patch> patches);

    /// Adds the bodies of the block last rendered, from sample `offset` on.
    void addBodies(StereoSpan out, int offset) const;

    /// Whether a sequencer step restarted a voice in that chunk of the block last rendered.
    [[nodiscard]] bool retriggeredIn(int chunk) const {
        return retriggered[static_cast<std::size_t>(chunk)].load(std::memory_order_relaxed);
    }

private:
    [[nodiscard]] std::span<const MixLane> usedLanes() const { return {lanes.data(), laneCount}; }
    void prepareLanes(int voices, int samples);

    std::array<MixLane, Workers::kMaxLanes> lanes{};
    std::size_t laneCount = 1;
    std::array<std::atomic<bool>, kBlockChunks> retriggered{};
    std::atomic<bool> multicoreOn{false};
    Workers workers;
};

} // namespace engine
