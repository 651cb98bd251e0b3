#pragma once

// What a preset is, in the words the browser filters by.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A preset's role. The same seven are the factory's categories.
enum class Category : std::int32_t { None = -1, Bass, Synth, Lead, Pad, Plucks, Fx, Voices };

enum class Style {
    Trance,
    Progressive,
    DrumAndBass,
    Jungle,
    Dubstep,
    House,
    Techno,
    Hardstyle,
    Synthwave,
    NewWave,
    DiscoFunk,
    Chillout,
    Ambient,
    Cinematic,
    Pop,
    HipHop
};

/// "Sounds like".
enum class Like : std::int32_t {
    None = -1,
    Supersaw,
    Brass,
    Strings,
    PianoKeys,
    Organ,
    BellsMallets,
    VoiceChoir,
    Woodwind,
    Plucked,
    PureSynth
};

inline constexpr std::array kCategories{"Bass", "Synth", "Lead", "Pad", "Plucks", "FX & Risers", "Voices"};

inline constexpr std::array kStyles{"Trance",  "Progressive", "Drum & Bass", "Jungle",   "Dubstep",      "House",
                                    "Techno",  "Hardstyle",   "Synthwave",   "New Wave", "Disco & Funk", "Chillout",
                                    "Ambient", "Cinematic",   "Pop",         "Hip Hop"};

inline constexpr std::array kLikes{"Supersaw",        "Brass",         "Strings",  "Piano & Keys", "Organ",
                                   "Bells & Mallets", "Voice & Choir", "Woodwind", "Plucked",      "Pure Synth"};

/// A category's, style's or likeness's bit in a mask. None has no bit.
template <class Tag> constexpr std::uint32_t tagBit(Tag tag) {
    return static_cast<int>(tag) < 0 ? 0 : 1u << static_cast<int>(tag);
}

struct Tags {
    Category role = Category::None;
    std::uint32_t styles = 0; ///< a tagBit for each Style
    Like like = Like::None;
    bool sequence = false; ///< the sound plays a pattern of its own

    bool operator==(const Tags&) const = default;
};

/// The tags as a preset file holds them: "Lead, Trance, Pop, Supersaw, Sequence".
std::string tagsText(const Tags& tags);

/// Reads such a text in any order and case, passing over words it does not know.
Tags parseTags(std::string_view text);

/// The tags of a row of kPresets; none for any other number.
Tags builtInTags(int index);

namespace browse {

/// Whether two texts are equal but for the case of ASCII letters.
bool same(std::string_view text, std::string_view name);

} // namespace browse
} // namespace engine
