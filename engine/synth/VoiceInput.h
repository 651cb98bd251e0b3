#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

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

/// The velocity of a note that a host plays with none of its own, as its command line and its keyboard do.
inline constexpr float kHostVelocity = 0.8f;

struct PanGains {
    float left = 0;
    float right = 0;
};

/// The gains a host gives a note of `volume` at `pan`, -1 (left) to 1 (right): an equal-power law, so that a note keeps
/// its loudness across the pan and a centred one has 0.707 of its volume on each side. The plugin asks its host for
/// them; veltrinox-host answers with these, and so does a bounce made without a host, so that both hear a sound alike.
[[nodiscard]] inline PanGains panGains(float pan, float volume) {
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    return {volume * std::cos(angle), volume * std::sin(angle)};
}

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
