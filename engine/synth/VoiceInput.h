#pragma once

#include <algorithm>
#include <cmath>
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

    /// Ten octaves either way of the keyboard's middle: wider than any key and bend a host plays, narrow enough
    /// that every phase and body coefficient of the note stays a number.
    static constexpr float kLowestPitch = -6000;
    static constexpr float kHighestPitch = 18000;

    /// Far louder than any volume and pan a host gives a note. A note louder still would fill the delay and the
    /// reverb with more than they let die away in a long while after it has ended.
    static constexpr float kLoudestGain = 16;

    /// The levels as a voice can play them. Whatever a host sends, one absurd value must spoil no more than its own
    /// note: a level or pitch that is no number, or a gain beyond the loudest, silences it, and any pitch is held to
    /// the range above.
    [[nodiscard]] VoiceInput playable() const {
        const auto absurd = [](float gain) { return !(std::abs(gain) <= kLoudestGain); }; // no number is absurd too
        VoiceInput sane = *this;
        if (absurd(gainLeft) || absurd(gainRight) || !std::isfinite(velocity) || std::isnan(pitch))
            sane.gainLeft = sane.gainRight = sane.velocity = 0;
        sane.pitch = std::isnan(pitch) ? 6000 : std::clamp(pitch, kLowestPitch, kHighestPitch);
        return sane;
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
