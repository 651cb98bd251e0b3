// The phrases the phrase player knows, and the names under which the editor lists them.
#pragma once

#include "engine/phrases/Chop.h"

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kChopGenres = 4;
inline constexpr int kChopStyleSlots = 10;

inline constexpr std::array<const char*, kChopGenres> kChopGenreNames{"Trance", "House", "Hip-Hop", "Jazzy"};
inline constexpr std::array<const char*, 4> kChopRoleNames{"Bass", "Chords", "Lead", "Arp"};

/// Style names by genre, then by style. The slots a genre does not use hold "".
inline constexpr std::array<std::array<const char*, kChopStyleSlots>, kChopGenres> kChopSubNames{{
    {"Progressive", "Uplifting", "Psytrance", "Tech trance", "Classic 90s", "Melodic techno", "", "", "", ""},
    {"Deep house", "Tech house", "Progressive house", "Melodic house", "Afro house", "Garage", "Piano house",
     "Bass house", "Future and slap house", "Disco and French"},
    {"Boom bap", "Trap", "Drill", "Lo-fi", "West Coast", "Phonk", "Melodic trap", "R&B", "", ""},
    {"Neo soul", "Walking", "Two-five comping", "Jazz house keys", "Bebop lines", "Modal and fusion", "", "", "", ""},
}};

/// How many styles each genre has.
inline constexpr std::array<int, kChopGenres> kChopSubCount{6, 10, 8, 6};

/// One phrase: one part of a song. The parts of a song are neighbours and differ only in name, role and notes.
struct Chop {
    const char* name;   ///< the song's name and the role's, as in "Glow Bass"
    std::uint8_t genre; ///< row of kChopGenreNames
    std::uint8_t style; ///< within the genre
    ChopRole role;
    std::uint8_t bars;  ///< length of a pass: 1, 2, 4 or 8
    ChopScale scale;    ///< the scale it was written in
    std::uint8_t bpm;   ///< the tempo it was written at
    std::uint8_t swing; ///< percent
    const char* notes;  ///< six characters a note, read by decodeChop
};

/// Ordered by genre, style, song and role. Projects store row numbers, so a row never moves.
/// Written as music in data/phrases/ (see docs/adding-a-phrase.md).
extern const std::array<Chop, kChopCount> kChops;

} // namespace engine
