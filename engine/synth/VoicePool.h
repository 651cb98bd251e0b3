#pragma once

#include "engine/core/Sizes.h"
#include "engine/synth/Voice.h"
#include "engine/synth/VoiceInput.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace engine {

/// The 64 voices with their levels, and the few moves that keys, arpeggiator and phrase player all make with them.
///
/// A slot is free, sounding (which includes its release), or a silent key: one that is held but makes no sound
/// of its own. Every note takes the next serial, so a larger serial is a newer note.
class VoicePool {
public:
    Voice& operator[](int slot) { return voices[static_cast<std::size_t>(slot)]; }
    const Voice& operator[](int slot) const { return voices[static_cast<std::size_t>(slot)]; }
    SlotInput& input(int slot) { return inputs[static_cast<std::size_t>(slot)]; }
    [[nodiscard]] const VoiceInput& live(int slot) const { return inputs[static_cast<std::size_t>(slot)].live; }

    [[nodiscard]] bool anyActive() const;
    [[nodiscard]] bool isSounding(int slot) const { return (*this)[slot].on && !(*this)[slot].silentKey; }
    [[nodiscard]] bool isSilentKey(int slot) const { return (*this)[slot].on && (*this)[slot].silentKey; }

    /// The key slot with the largest serial among those that `accepts`; kNoSlot when there is none.
    template <class Predicate> [[nodiscard]] int newestKey(Predicate accepts) const {
        int newest = kNoSlot;
        for (int slot = 0; slot < kKeySlots; ++slot)
            if (accepts(slot) && (newest == kNoSlot || (*this)[slot].noteSerial > (*this)[newest].noteSerial))
                newest = slot;
        return newest;
    }

    std::uint32_t nextSerial() { return ++noteCounter; }
    [[nodiscard]] std::uint32_t lastSerial() const { return noteCounter; }

    /// Starts a new note that glides in from `fromPitch`.
    void start(int slot, const VoiceInput& levels, float fromPitch, float lock);
    /// Starts a new note that glides in from the last note played.
    void start(int slot, const VoiceInput& levels, float lock) {
        start(slot, levels, lastPitch.value_or(levels.pitch), lock);
    }
    /// Carries the sound of `from` on in `slot`, at new levels whose gains it fades to.
    void takeOver(int slot, int from, const VoiceInput& levels, std::uint32_t serial, bool retrigger, float lock);
    /// Plays a new note on a sounding voice; the envelopes start again if `retrigger` or if it was released.
    void reuse(int slot, const VoiceInput& levels, bool retrigger, float lock);

    /// Lets a sounding voice go into its release; any other is left alone.
    void release(int slot);
    void makeSilentKey(int slot);
    void free(int slot) { (*this)[slot].on = false; }
    void freeIfSilent(int slot);
    void freeAll();
    void silenceBodies() {
        for (Voice& voice : voices) voice.silenceBody();
    }

    /// A note was struck: the next one glides from it, and the morph bank may start over.
    void noteStruck(float pitch) {
        lastPitch = pitch;
        onset = true;
    }
    void setLastPitch(float pitch) { lastPitch = pitch; }
    void markOnset() { onset = true; }
    bool takeOnset() { return std::exchange(onset, false); }

private:
    std::array<Voice, kVoices> voices{};
    std::array<SlotInput, kVoices> inputs{};
    std::uint32_t noteCounter = 0;
    std::optional<float> lastPitch;
    bool onset = false;
};

} // namespace engine
