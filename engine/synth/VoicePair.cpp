#include "engine/synth/VoicePair.h"

#include "engine/synth/Voice.h"

#include <algorithm>

namespace engine {
namespace {

/// A sequence that walks several keys must reach each key's level early in its step, not by the end of the buffer.
constexpr float kWalkingGainShare = 0.35f;

/// One of a pair's two voices, for the length of a block.
class Player {
public:
    Player(const VoiceBlock& block, int slot)
        : block(block), slot(slot), voice(block.voices[slot]), input(block.inputs[slot]),
          keys(slot == block.leadSlot && block.heldKeys->count > 0 ? block.heldKeys : nullptr) {
        if (input.rampSerial != voice.noteSerial) input.ramp = input.offsets.appliedTo(input.live);
        input.rampSerial = voice.noteSerial;
        levels = input.ramp;
    }
    ~Player() { input.ramp = levels; }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    [[nodiscard]] bool on() const { return voice.on; }

    Filter::Job begin(int chunk, int n) {
        const Patch& patch = block.patches[chunk];
        voice.sequence(n, patch, keys);
        if (voice.keyChanged) changeKey();
        if (followsLiveKey())
            approachKey(static_cast<float>(n) / static_cast<float>(block.rest - chunk * kChunkSamples));
        voice.begin(work, n, levels, patch);
        if (voice.retriggered) block.retriggered[chunk].store(true, std::memory_order_relaxed);
        return {voice.filter, work.coef, work.audio};
    }

    void finish(int chunk, int n, MixLane& lane) {
        const int at = chunk * kChunkSamples;
        lane.bodyWritten |= voice.finish(work, {&lane.left[at], &lane.right[at], n},
                                         {&lane.bodyLeft[at], &lane.bodyRight[at], n}, levels, block.patches[chunk]);
    }

private:
    void changeKey() {
        const VoiceInput& key = block.inputs[voice.followSlot].live;
        voice.keepPitch(levels.pitch - key.pitch);
        voice.keyChanged = false;
        levels = key.withGainsOf(levels);
    }

    // Another thread may be rendering the followed voice and clear its `on`. It never renders a silent key, so that
    // flag has to be tested first.
    [[nodiscard]] bool followsLiveKey() const {
        const Voice& key = block.voices[voice.followSlot];
        return voice.followSlot == slot || (key.silentKey && key.on && key.noteSerial == voice.followSerial);
    }

    // `share` is this chunk's part of what is left of the render call, so the levels arrive on its last sample.
    void approachKey(float share) {
        const SlotInput& key = block.inputs[voice.followSlot];
        const VoiceInput target = key.offsets.appliedTo(key.live);
        const float gainShare = keys != nullptr && keys->count >= 2 ? std::max(kWalkingGainShare, share) : share;
        levels.pitch += (target.pitch - levels.pitch) * share;
        levels.cutoff += (target.cutoff - levels.cutoff) * share;
        levels.resonance += (target.resonance - levels.resonance) * share;
        levels.gainLeft += (target.gainLeft - levels.gainLeft) * gainShare;
        levels.gainRight += (target.gainRight - levels.gainRight) * gainShare;
    }

    Voice::Work work;
    const VoiceBlock& block;
    const int slot;
    Voice& voice;
    SlotInput& input;
    const HeldKeys* keys;
    VoiceInput levels;
};

int lengthOf(int chunk, const VoiceBlock& block) {
    return std::min(kChunkSamples, block.length - chunk * kChunkSamples);
}

void renderAlone(Player& player, int chunk, const VoiceBlock& block, MixLane& lane) {
    for (; lengthOf(chunk, block) > 0 && player.on(); ++chunk) {
        const int n = lengthOf(chunk, block);
        Filter::run(player.begin(chunk, n), n);
        player.finish(chunk, n, lane);
    }
}

} // namespace

void renderPair(const VoiceBlock& block, int first, int second, MixLane& lane) {
    Player a(block, first);
    if (second == kNoSlot) return renderAlone(a, 0, block, lane);

    Player b(block, second);
    int chunk = 0;
    for (; lengthOf(chunk, block) > 0 && a.on() && b.on(); ++chunk) {
        const int n = lengthOf(chunk, block);
        Filter::run(a.begin(chunk, n), b.begin(chunk, n), n);
        a.finish(chunk, n, lane);
        b.finish(chunk, n, lane);
    }
    renderAlone(a.on() ? a : b, chunk, block, lane);
}

} // namespace engine
