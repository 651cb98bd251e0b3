/*
 * Gathers the sounding slots, renders them two at a time into lanes and sums the lanes into the
 * output. A small block runs on the calling thread in lane 0; a larger one goes through the
 * workers. The body buffers stay behind in the lanes, so addBodies() has to come after render()
 * and before the next render() clears them.
 */
#include "engine/synth/VoiceMixer.h"

#include <algorithm>

namespace engine {
namespace {

// Below these, waking the workers costs more than they save.
constexpr int kMinSharedVoices = 4;
constexpr int kMinSharedVoiceSamples = 1024;

void add(StereoSpan out, const float* left, const float* right) {
    for (int i = 0; i < out.size; ++i) out.left[i] += left[i];
    for (int i = 0; i < out.size; ++i) out.right[i] += right[i];
}

} // namespace

void VoiceMixer::setMulticore(bool on) {
    if (on)
        workers.start();
    else
        workers.stop();
    multicoreOn = on;
}

int VoiceMixer::render(StereoSpan out, int rest, VoicePool& pool, const Keys& keys, std::span<const Patch> patches) {
    std::array<int, kVoices> slots{};
    // With five voices the third pair reads slots[4] and slots[5]; the latter still holds kNoSlot,
    // which makes renderPair() render the first voice alone.
    slots.fill(kNoSlot);
    int voices = 0;
    for (int slot = 0; slot < kVoices; ++slot)
        if (pool.isSounding(slot)) slots[voices++] = slot;

    prepareLanes(voices, out.size);
    for (std::atomic<bool>& flag : retriggered) flag.store(false, std::memory_order_relaxed);

    const VoiceBlock block{.voices = &pool[0],
                           .inputs = &pool.input(0),
                           .patches = patches,
                           .retriggered = retriggered,
                           .heldKeys = &keys.walkedKeys(),
                           .leadSlot = keys.leadSlot(),
                           .length = out.size,
                           .rest = rest};
    auto renderOne = [&](int pair, int lane) { renderPair(block, slots[2 * pair], slots[2 * pair + 1], lanes[lane]); };
    const int pairs = (voices + 1) / 2;
    if (laneCount > 1)
        workers.run(pairs, renderOne);
    else
        for (int pair = 0; pair < pairs; ++pair) renderOne(pair, 0);

    std::copy_n(lanes[0].left.begin(), out.size, out.left);
    std::copy_n(lanes[0].right.begin(), out.size, out.right);
    for (const MixLane& lane : usedLanes().subspan(1)) add(out, lane.left.data(), lane.right.data());
    return voices;
}

void VoiceMixer::prepareLanes(int voices, int samples) {
    // Four voices need 256 samples each to reach 1024; three are never shared, however long the
    // block.
    const bool worthSharing = voices >= kMinSharedVoices && voices * samples >= kMinSharedVoiceSamples;
    laneCount = worthSharing ? workers.lanes() : 1;
    for (MixLane& lane : std::span(lanes).first(laneCount)) {
        std::fill_n(lane.left.begin(), samples, 0.0f);
        std::fill_n(lane.right.begin(), samples, 0.0f);
        // Cleared in full, not just up to `samples`, since the block that wrote them may have been
        // longer. A lane left out of this block keeps its flag and is cleared when next used.
        if (lane.bodyWritten) lane.bodyLeft = lane.bodyRight = {};
        lane.bodyWritten = false;
    }
}

void VoiceMixer::addBodies(StereoSpan out, int offset) const {
    for (const MixLane& lane : usedLanes())
        if (lane.bodyWritten) add(out, &lane.bodyLeft[offset], &lane.bodyRight[offset]);
}

} // namespace engine
