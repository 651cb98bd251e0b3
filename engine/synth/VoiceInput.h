#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

/// The levels a host gives one note. All but the velocity may move while the note sounds.
struct VoiceInput {
    float pitch = 6000;  ///< cents: the note number times 100
    float cutoff = 0;    ///< offset on the voice filter, -1..1
    float resonance = 0; ///< offset on the voice filter, -1..1
    float gainLeft = 0;
    float gainRight = 0;
    float velocity = 0.78f; ///< 0..1

    [[nodiscard]] VoiceInput withGainsOf(const VoiceInput& other) const {
        return {pitch, cutoff, resonance, other.gainLeft, other.gainRight, velocity};
    }
};

/// What an arpeggiator note adds to the key it is played on.
struct NoteOffsets {
    float pitch = 0;    ///< cents
    float gain = 1;     ///< factor
    float velocity = 1; ///< factor

    [[nodiscard]] VoiceInput appliedTo(const VoiceInput& key) const {
        return {key.pitch + pitch,   key.cutoff,           key.resonance,
                key.gainLeft * gain, key.gainRight * gain, std::min(key.velocity * velocity, 1.0f)};
    }
};

/// The levels of one voice slot on their way from the host to the voice.
struct SlotInput {
    VoiceInput live;              ///< as last given by the caller
    VoiceInput ramp;              ///< how far the voice has moved toward them
    std::uint32_t rampSerial = 0; ///< the note `ramp` belongs to; any other note starts at its live levels
    NoteOffsets offsets;
};

} // namespace engine
