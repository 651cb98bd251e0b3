#pragma once

#include "engine/core/Sizes.h"
#include "engine/synth/SynthControls.h"
#include "engine/synth/VoicePool.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

/// The held key that a phrase is played from. Its bend, filter offsets and gains carry over to the phrase's notes.
struct ChopLead {
    int slot = kNoSlot;
    int note = 60;
    std::uint32_t serial = 0;
};

/// Plays a phrase's notes on the sixteen voices kept for them, and ends each at its time.
class ChopVoices {
public:
    struct Note {
        int number = 60; ///< MIDI
        float velocity = 0.8f;
        double end = 0;          ///< beats
        bool singleLine = false; ///< of a bass or lead, which slides into a note that it overlaps
    };

    ChopVoices(const SynthControls& settings, VoicePool& voices) : controls(settings), pool(voices) {}

    void chopPlay(const Note& note, const ChopLead& lead);

    /// Releases the notes that end at or before `beats`.
    void releaseUpTo(double beats);
    void releaseAll();
    /// When the next note ends; infinity when none is held.
    [[nodiscard]] double nextEnd() const;

    /// Moves each note's levels with those of the key that led it, for as long as that key is held.
    void followLeads();

    /// Forgets the notes and leaves the voices as they are.
    void reset();

    VoiceInput defaultLevels; ///< for notes that no key leads

private:
    struct Record {
        Note note;
        ChopLead lead;
        bool held = false; ///< not yet released
    };

    static int slotOf(std::size_t record) { return kKeySlots + static_cast<int>(record); }
    [[nodiscard]] VoiceInput levelsOf(const Record& record) const;
    [[nodiscard]] std::size_t freeOrOldest() const;
    void release(std::size_t record);

    const SynthControls& controls;
    VoicePool& pool;
    std::array<Record, kPhraseVoices> records{};
    std::optional<std::size_t> legato; ///< the record whose voice a one-voice line goes on with
};

} // namespace engine
