/*
 * Switches slots between free, sounding and silent key through the flags of their voices, and
 * hands out serials to new notes. A voice that starts, takes over or is reused is set to follow
 * its own slot again.
 */
#include "engine/synth/VoicePool.h"

#include <algorithm>

namespace engine {

bool VoicePool::anyActive() const {
    return std::any_of(voices.begin(), voices.end(), [](const Voice& voice) { return voice.on; });
}

void VoicePool::start(int slot, const VoiceInput& levels, float fromPitch, float lock) {
    Voice& voice = (*this)[slot];
    voice.start(levels, nextSerial(), fromPitch, lock);
    voice.noteSerial = noteCounter;
    voice.followOwnKey(slot);
}

void VoicePool::takeOver(int slot, int from, const VoiceInput& levels, std::uint32_t serial, bool retrigger,
                         float lock) {
    Voice& voice = (*this)[slot];
    voice.takeOver((*this)[from], levels, serial, retrigger, lock);
    voice.followOwnKey(slot);
    input(slot).ramp = levels.withGainsOf(input(from).ramp);
    // Player resets a ramp whose serial differs from its voice's, so storing the serial here keeps
    // the old gains as the start of the fade.
    input(slot).rampSerial = serial;
}

void VoicePool::reuse(int slot, const VoiceInput& levels, bool retrigger, float lock) {
    Voice& voice = (*this)[slot];
    voice.takeOver(voice, levels, nextSerial(), retrigger, lock);
    voice.followOwnKey(slot);
}

void VoicePool::release(int slot) {
    if (isSounding(slot)) (*this)[slot].release();
}

void VoicePool::makeSilentKey(int slot) {
    Voice& voice = (*this)[slot];
    voice.on = voice.silentKey = true;
    voice.releasing = voice.handOverPending = false;
}

void VoicePool::freeIfSilent(int slot) {
    if (isSilentKey(slot)) free(slot);
}

void VoicePool::freeAll() {
    // `silentKey` may stay set, as both slot queries also require `on`.
    for (Voice& voice : voices) voice.on = false;
}

} // namespace engine
