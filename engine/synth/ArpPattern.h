#pragma once

#include "engine/dsp/Rng.h"
#include "engine/params/Options.h"

#include <cstdint>
#include <span>

namespace engine {

/// Decides which note the arpeggiator plays next; it knows nothing of time or voices.
///
/// The keys, repeated over the octaves, form a ladder of notes numbered from the bottom. An order is a cycle
/// of those numbers.
class ArpPattern {
public:
    struct Settings {
        ArpOrder order = ArpOrder::Up;
        int octaves = 1;
        int repeats = 1;
    };

    struct Note {
        int key = -1; ///< a value from the key list
        int octave = 0;

        bool operator==(const Note&) const = default;
    };

    /// The next note over `keys`, which must not be empty. When the keys have changed, the walk goes on from
    /// the last note played. In Chord order only the octave moves, and the key is the first.
    Note next(std::span<const int> keys, const Settings& settings, Rng& random);

private:
    [[nodiscard]] int lastRung(std::span<const int> keys) const;
    [[nodiscard]] int randomRung(std::span<const int> keys, int rungs, Rng& random) const;
    int walkOn(std::span<const int> keys, int rungs, ArpOrder order, bool keysChanged);

    Note last;
    int chordOctave = 0;
    int timesPlayed = 0; ///< of the last note; 0 once its repeats are used up
    int place = -1;      ///< in the order's cycle
    std::uint32_t keysHash = 0;
};

} // namespace engine
