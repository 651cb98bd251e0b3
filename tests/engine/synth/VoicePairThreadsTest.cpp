/*
 * Renders two voices of one shared block on two threads at once, while the first still follows the
 * second's slot and the second ends its release. Each call mixes into its own lane, and the voices
 * are read only after the join.
 */
#include "engine/synth/VoicePair.h"

#include "engine/synth/StackRings.h"
#include "engine/synth/Voice.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// A voice in its release may still name a key whose slot has gone to another note since.
TEST(VoicePairThreads, AVoiceHoldsItsLevelsWhileAnotherThreadEndsTheOneItFollowed) {
    Patch patch = Patch::defaults();
    StackRings stacks;
    stacks.update(patch, 1, kChunkSamples, false);
    const std::vector patches(kBlockChunks, patch);
    std::array<std::atomic<bool>, kBlockChunks> retriggered{};
    std::vector<Voice> voices(2);
    std::array<SlotInput, 2> inputs{{{.live = {.pitch = 6000}}, {.live = {.pitch = 7200}}}};
    for (const int slot : {0, 1}) {
        voices[slot].start(inputs[slot].live, slot + 1, inputs[slot].live.pitch, 0);
        voices[slot].noteSerial = slot + 1;
        // Both voices follow slot 1 with serial 2, which is the second voice's own note, since
        // each serial is its slot plus one.
        voices[slot].followSlot = 1;
        voices[slot].followSerial = 2;
    }
    voices[1].release();

    const HeldKeys keys;
    const VoiceBlock block{voices.data(), inputs.data(), patches,       retriggered,
                           &keys,         kNoSlot,       kBlockSamples, kBlockSamples};
    std::vector<MixLane> lanes(2);
    std::thread worker([&] { renderPair(block, 1, kNoSlot, lanes[1]); });
    renderPair(block, 0, kNoSlot, lanes[0]);
    worker.join();

    EXPECT_FALSE(voices[1].on);
    // The first voice started at 6000. Reading 7200 here would mean it had taken up the input of
    // the slot it names.
    EXPECT_EQ(voices[0].soundingPitch(), 6000);
}

} // namespace
} // namespace engine
