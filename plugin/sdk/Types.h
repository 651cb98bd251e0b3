// The plain records that pass between host and plugin. Their layouts are the binary interface.
#pragma once

#include <cstddef>
#include <cstdint>

using TPluginTag = std::intptr_t;   ///< the host's name for one plugin instance
using TVoiceTag = std::intptr_t;    ///< the host's name for one voice; never 0
using TVoiceHandle = std::intptr_t; ///< the plugin's name for one voice

struct TLevelParams {
    float pan = 0;    ///< -1..1
    float volume = 0; ///< 0..1
    float pitch = 0;  ///< cents from key 60
    float cutoff = 0;
    float resonance = 0;
};

/// Owned by the host, which keeps the final levels current until it has called Voice_Kill.
struct TVoiceParams {
    TLevelParams initialLevels;
    TLevelParams finalLevels;
};
static_assert(sizeof(TVoiceParams) == 40);

namespace sdk {

constexpr TVoiceHandle kNoVoice = -1;
constexpr int kParamScale = 65536;     ///< a parameter travels as 0..kParamScale
constexpr float kPitchOrigin = 6000;   ///< pitch 0, in cents from key 0
constexpr std::size_t kNameSize = 256; ///< room the host gives GetName

/// Some messages carry an address in their integer value or answer.
inline std::intptr_t toValue(const void* address) {
    return reinterpret_cast<std::intptr_t>(address);
}
template <class T> T* fromValue(std::intptr_t value) {
    return reinterpret_cast<T*>(value);
}

struct TimeSignature {
    std::int32_t stepsPerBar;
    std::int32_t stepsPerBeat;
    std::int32_t ticksPerQuarter;
};

struct SongPosition {
    double beats = 0;
    double reserved = 0;
};

/// One line of the host's menu for a parameter. The text "-" is a separator.
struct MenuEntry {
    static constexpr std::uint8_t kDisabled = 1;
    static constexpr std::uint8_t kChecked = 2;

    const char* text;
    std::uint8_t flags;
};

/// A piano-roll block is this header, `count` notes and one more note of zeros.
struct RollHeader {
    std::int32_t target = 1;
    std::int32_t flags = 0;
    std::int32_t pattern = -1;
    std::int32_t channel = -1;
    std::int32_t count = 0;
};
static_assert(sizeof(RollHeader) == 20);

struct RollNote {
    /// The velocity of a note struck as hard as it can be.
    static constexpr std::int32_t kFullVelocity = 128;

    std::int32_t start = 0; ///< ticks
    std::int32_t length = 0;
    std::int32_t pan = 0;
    std::int32_t velocity = 0; ///< 1..kFullVelocity
    std::int16_t key = 0;
    std::uint8_t reserved[14] = {};
};
static_assert(sizeof(RollNote) == 32);

/// A channel message, packed into one integer with the status in the lowest byte.
struct MidiMessage {
    enum class Kind : std::uint8_t {
        NoteOff = 0x80,
        NoteOn = 0x90,
        ControlChange = 0xB0,
        ProgramChange = 0xC0,
        PitchBend = 0xE0,
    };

    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;

    static constexpr MidiMessage of(Kind kind, int data1, int data2 = 0) {
        return {std::uint8_t(kind), std::uint8_t(data1), std::uint8_t(data2)};
    }
    static constexpr MidiMessage unpack(std::intptr_t word) {
        return {std::uint8_t(word), std::uint8_t(word >> 8), std::uint8_t(word >> 16)};
    }
    constexpr int pack() const { return status | data1 << 8 | data2 << 16; }
    constexpr Kind kind() const { return Kind(status & 0xF0); }
};

} // namespace sdk
