#pragma once

// What the phrase player's builder, player and exports share: its settings and its notes.

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kChopCount = 900;
inline constexpr int kMaxChopNotes = 1024; ///< in one pass, one repetition of a phrase

inline constexpr int kTicksPerSixteenth = 3;
inline constexpr int kTicksPerBeat = 12;
inline constexpr int kTicksPerBar = 48;

enum class ChopRole : std::uint8_t { Bass, Chords, Lead, Arp };
enum class ChopScale : std::uint8_t { Minor, Major, Dorian, Phrygian, Mixolydian, Lydian, HarmonicMinor, MelodicMinor };
enum class ChopSpeed : std::int32_t { Half, AsWritten, Double };
enum class ChopFeel : std::int32_t { Tight, Loose };
enum class FlairKind { Fills, Variations, Hits, Pauses };
enum class FlairPlace : std::int32_t { Start, Middle, End };

/// One way in which Flair varies a phrase, inside a window of some bars.
struct FlairPart {
    std::int32_t often;  ///< in every N-th bar of the song, 0 never
    std::int32_t length; ///< of the window, in sixteenths
    FlairPlace where;
    std::int32_t amount; ///< percent

    bool operator==(const FlairPart&) const = default;
};

/// The phrase player's settings. Stored sounds hold them as 31 integers in the order of the members.
struct ChopSettings {
    static constexpr int kCount = 31;
    static constexpr std::int32_t kHeldKey = -1;     ///< key: the held keys choose
    static constexpr std::int32_t kWrittenScale = 0; ///< scale: the phrase's own, or the held chord's mood
    static constexpr std::int32_t kWrittenSwing = -1;
    static constexpr std::int32_t kAny = -1; ///< a list filter that lets all through

    std::int32_t on = 0;
    std::int32_t phrase = 0;            ///< row of kChops
    std::int32_t key = kHeldKey;        ///< or 0..11, C..B
    std::int32_t scale = kWrittenScale; ///< or a ChopScale plus 1
    std::int32_t octave = 0;
    ChopSpeed speed = ChopSpeed::AsWritten;
    std::int32_t swing = kWrittenSwing; ///< or percent
    ChopFeel feel = ChopFeel::Tight;
    std::int32_t hold = 0; ///< keys that are let go keep the phrase playing
    std::int32_t flair = 0;
    std::int32_t seed = 1;
    std::array<FlairPart, 4> parts{{{4, 8, FlairPlace::End, 50},
                                    {2, 16, FlairPlace::Start, 50},
                                    {1, 16, FlairPlace::Start, 25},
                                    {0, 4, FlairPlace::End, 100}}};

    // The state of the editor's phrase list. The engine only keeps it.
    std::int32_t genreFilter = kAny;
    std::int32_t styleFilter = kAny;
    std::int32_t roleFilter = kAny;
    std::int32_t listPosition = 0;

    /// Takes each of the first count values that is in its setting's range; the rest keep their defaults.
    static ChopSettings fromInts(const int* values, int count);
    std::array<std::int32_t, kCount> toInts() const;

    FlairPart& part(FlairKind kind) { return parts[std::size_t(kind)]; }
    const FlairPart& part(FlairKind kind) const { return parts[std::size_t(kind)]; }

    /// What the speed setting multiplies written times by.
    float timeFactor() const { return speed == ChopSpeed::Half ? 2.0f : speed == ChopSpeed::Double ? 0.5f : 1.0f; }

    /// Whether the two differ at most in the state of the editor's list.
    bool playsLike(const ChopSettings& other) const;

    bool operator==(const ChopSettings&) const = default;
};

/// A note of a pass. Times are in ticks while the pass is built, and in beats once it is.
struct ChopNote {
    float start = 0;
    float length = 0;
    std::int8_t degree = 0;    ///< 0 is the tonic, 7 the tonic an octave up
    std::int8_t chromatic = 0; ///< semitones added after the scale
    float velocity = 1;

    float end() const { return start + length; }
    bool operator==(const ChopNote&) const = default;
};

/// A timed note for the piano roll or a MIDI file. Times are in beats from the start of the first pass.
struct ChopEvent {
    double start = 0;
    double length = 0;
    std::int32_t note = 0;
    float velocity = 1;
};

} // namespace engine
