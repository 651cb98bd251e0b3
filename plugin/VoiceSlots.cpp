/*
 * Maps host voices and editor notes onto fixed engine slots and keeps the engine's record of
 * pressed keys in step with them. A note takes a slot through findFree and occupy; letting go
 * marks its key up and starts the engine's release, and the slot itself comes free later. For a
 * host voice that is when kill empties it, for an editor note as soon as its voice is silent. A
 * voice to be ended is named by steal or takeFinished, which share the ended flag so that neither
 * names it twice.
 */
#include "plugin/VoiceSlots.h"

#include "engine/dsp/Math.h"
#include "engine/sound/Instrument.h"

namespace plugin {
namespace {

/// The note number nearest a host's pitch, for any pitch it may send; one that is no number is no key.
int keyOf(float pitch) {
    // std::clamp hands NaN through, since comparisons with it are false, so it must be caught
    // before rounding.
    if (std::isnan(pitch)) return -1;
    const float cents =
        std::clamp(pitch + sdk::kPitchOrigin, engine::VoiceInput::kLowestPitch, engine::VoiceInput::kHighestPitch);
    // Within the limits, a pitch of -1200 is 4800 cents from key 0 and gives key 48.
    return engine::roundToInt(cents / 100);
}

} // namespace

using engine::kKeySlots;

TVoiceHandle VoiceSlots::start(TVoiceParams& params, TVoiceTag tag) {
    const auto index = findFree();
    if (!index) return sdk::kNoVoice;

    // Velocity and key are fixed by the initial levels; the sound starts from the final ones,
    // which followHostLevels reads again.
    const float velocity = engine::clamp01(params.initialLevels.volume);
    const int key = keyOf(params.initialLevels.pitch);
    occupy(*index, {.hostVoice = &params, .tag = tag, .velocity = velocity, .key = key, .down = true},
           inputFor(params.finalLevels, velocity));
    return *index + 1;
}

void VoiceSlots::release(TVoiceHandle handle) {
    const auto index = slotOf(handle);
    if (!index) return;
    sound.noteOff(*index);
    // This has to precede the lift, or the slot would count as still holding its own key.
    slots[*index].down = false;
    liftUnlessHeld(slots[*index].key);
}

void VoiceSlots::kill(TVoiceHandle handle) {
    const auto index = slotOf(handle);
    if (!index) return;
    // The key is read first because empty resets it to -1.
    const int key = slots[*index].key;
    empty(*index);
    liftUnlessHeld(key);
}

TVoiceTag VoiceSlots::steal() {
    const auto worth = [this](int index) {
        const engine::Voice& voice = sound.voice(index);
        // false sorts before true, so a releasing voice with serial 9 goes before a held one with
        // serial 2.
        return std::pair(!voice.releasing, voice.noteSerial);
    };
    int victim = 0;
    for (int index = 1; index < kKeySlots; ++index)
        if (worth(index) < worth(victim)) victim = index;

    Slot& slot = slots[victim];
    if (slot.local) empty(victim);
    // An emptied editor slot has no host voice by now, so it answers 0 as well.
    if (!slot.hostVoice || slot.ended) return 0;
    slot.ended = true;
    return slot.tag;
}

void VoiceSlots::pressKey(int key, float velocity) {
    auto index = findFree();
    if (!index) {
        const auto editorNote = std::ranges::find(slots, true, &Slot::local);
        if (editorNote == slots.end()) return;
        index = static_cast<int>(editorNote - slots.begin());
        empty(*index);
    }
    occupy(*index, {.velocity = velocity, .key = key, .local = true, .down = true}, plainNote(key, velocity));
}

void VoiceSlots::releaseKey(int key) {
    for (int index = 0; index < kKeySlots; ++index) {
        Slot& slot = slots[index];
        if (!slot.local || slot.key != key || !slot.down) continue;
        slot.down = false;
        sound.noteOff(index);
    }
    liftUnlessHeld(key);
}

void VoiceSlots::followHostLevels() {
    for (int index = 0; index < kKeySlots; ++index)
        if (const Slot& slot = slots[index]; slot.hostVoice)
            sound.setLiveInput(index, inputFor(slot.hostVoice->finalLevels, slot.velocity));
}

std::span<const TVoiceTag> VoiceSlots::takeFinished(Tags& room) {
    std::size_t count = 0;
    for (int index = 0; index < kKeySlots; ++index) {
        Slot& slot = slots[index];
        if (!slot.hostVoice || slot.ended || sound.voice(index).on) continue;
        slot.ended = true;
        room[count++] = slot.tag;
    }
    return std::span(room).first(count);
}

engine::VoiceInput VoiceSlots::plainNote(int key, float velocity) const {
    // Key 60 gives pitch 0 here, and inputFor adds the origin back to reach 6000 cents.
    return inputFor({.volume = velocity, .pitch = static_cast<float>(key) * 100 - sdk::kPitchOrigin}, velocity);
}

/// The lowest free slot. Voices that sound with no note behind them are cleared away first.
std::optional<int> VoiceSlots::findFree() {
    for (int index = 0; index < kKeySlots; ++index)
        if (sound.voice(index).on && !slots[index].hostVoice && !slots[index].local) sound.kill(index);
    for (int index = 0; index < kKeySlots; ++index)
        if (!slots[index].hostVoice && !(slots[index].local && sound.voice(index).on)) return index;
    return std::nullopt;
}

std::optional<int> VoiceSlots::slotOf(TVoiceHandle handle) const {
    // The range is tested before the slot is read; handle 1 is slot 0, so 0 and kNoVoice both
    // fail.
    if (handle < 1 || handle > kKeySlots || !slots[handle - 1].hostVoice) return std::nullopt;
    return static_cast<int>(handle - 1);
}

engine::VoiceInput VoiceSlots::inputFor(const TLevelParams& levels, float velocity) const {
    engine::VoiceInput input{.pitch = sdk::kPitchOrigin + levels.pitch,
                             .cutoff = levels.cutoff,
                             .resonance = levels.resonance,
                             .velocity = velocity};
    host.ComputeGains(input.gainLeft, input.gainRight, levels.pan, levels.volume);
    return input;
}

void VoiceSlots::occupy(int index, const Slot& slot, const engine::VoiceInput& input) {
    sound.noteOnAt(index, input);
    slots[index] = slot;
    sound.keysDown.press(slot.key);
}

void VoiceSlots::empty(int index) {
    sound.kill(index);
    slots[index] = {};
}

/// A key struck again is down for its new note while the old one is still dying away.
void VoiceSlots::liftUnlessHeld(int key) {
    if (std::ranges::none_of(slots, [key](const Slot& slot) { return slot.down && slot.key == key; }))
        sound.keysDown.release(key);
}

} // namespace plugin
