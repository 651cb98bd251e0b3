// A song as the packer understands it, between the notation and the table.
#pragma once

#include "engine/phrases/ChopScales.h"
#include "engine/phrases/ChopTable.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace phrases {

using engine::kDegreesPerOctave;
using engine::kTicksPerBar;
using engine::kTicksPerBeat;
using engine::kTicksPerSixteenth;

inline constexpr int kTicksPerEighth = kTicksPerBeat / 2;
inline constexpr int kSemitonesPerOctave = 12;

/// What is wrong with the line being read. The song reader adds the file and the line number.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Pitch {
    int degree = 0;
    int chromatic = 0;

    auto operator<=>(const Pitch&) const = default;
};

struct Note {
    int start = 0; ///< ticks
    int length = 0;
    Pitch pitch;
    int level = 0; ///< velocity in sixteenths

    int end() const { return start + length; }
};

struct Chord {
    std::string name;
    int start = 0;            ///< ticks; it lasts until the next chord
    int bass = 0;             ///< degree of its bass note, the one nearest the tonic
    std::vector<int> tones;   ///< the degrees 0..6 it is made of
    std::vector<int> voicing; ///< degrees, from the bottom up

    bool holds(Pitch pitch) const;
};

struct Part {
    engine::ChopRole role{};
    std::vector<Note> notes; ///< by start, then by pitch
};

struct Song {
    std::string name;
    int genre = 0;
    int style = 0;
    int bars = 0;
    engine::ChopScale scale{};
    int bpm = 0;
    int swing = 0;
    std::vector<Chord> harmony;
    std::vector<Part> parts;

    int ticks() const { return bars * kTicksPerBar; }
    const Chord& chordAt(int tick) const;
    /// The chord that follows the one at `tick`; the last leads back to the first.
    const Chord& chordAfter(int tick) const;
    /// Semitones above the tonic in the song's scale.
    int semitones(Pitch pitch) const;
    std::string nameOf(const Part& part) const;
};

/// The degree's place within its octave, 0..6.
inline int stepOf(int degree) {
    return (degree % kDegreesPerOctave + kDegreesPerOctave) % kDegreesPerOctave;
}

} // namespace phrases
