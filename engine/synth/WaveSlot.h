// How a drawn wave reaches the audio thread without a lock.
//
// The slot has four stacks. One is the newest (`published`) and the audio thread holds at most two, the one it plays
// and the one it fades out, so a writer always finds a fourth to build in. To take a stack the audio thread first
// announces it and then checks that it is still the published one: a writer that missed the announcement was still
// avoiding that stack as the newest. Every control chunk of a block is prepared before any voice renders, so stacks
// change hands only in a block's first chunk.
#pragma once

#include "engine/core/WaveRef.h"
#include "engine/synth/WaveStack.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

/// One oscillator's drawn cycle. Everything but `ref` may be called from any thread.
class WaveSlot {
public:
    WaveSlot();

    /// Makes `cycle` the drawn wave. Allocates and builds its tables on the caller's thread.
    void set(const Cycle& cycle);
    /// Goes back to the plain saw, with nothing drawn.
    void reset();
    /// Stops counting the cycle as drawn but keeps it.
    void clearDrawn() { drawn = false; }

    bool isDrawn() const { return drawn; }
    Cycle cycle() const;

    /// The tables for one control chunk; `step` is the share of a crossfade the chunk covers. Audio thread only.
    WaveRef ref(float step, bool firstChunkOfBlock);

    /// The tables of the plain saw, shared by the whole process.
    static const WaveStack& plain();

private:
    static constexpr int kPlain = -1;
    using Stacks = std::array<WaveStack, 4>;

    int freeStack() const;
    void takeNewest();
    const WaveStack* stackAt(int index) const;

    mutable std::mutex mutex; // serialises writers and guards `wave`
    Cycle wave = plainSaw();
    std::unique_ptr<Stacks> stacks;
    std::atomic<bool> drawn = false;
    std::atomic<int> published = kPlain;
    std::atomic<int> heldPrevious = kPlain;
    std::atomic<int> heldCurrent = kPlain;

    // The audio thread's own.
    int current = kPlain;
    int previous = kPlain;
    float fade = 1.0f;
};

} // namespace engine
