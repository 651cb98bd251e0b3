/*
 * Picks the next arpeggio note by walking a ladder of keys repeated over the octaves. A call to
 * next either repeats the last note, until its repeats are used up, or moves to a new rung, which
 * rungAt derives from the place in the order's cycle or randomRung draws. Chord order bypasses the
 * ladder. The last note, place and repeat count persist between calls, so a new pattern object
 * restarts the walk.
 */
#include "engine/synth/ArpPattern.h"

#include "engine/bytes/Fnv.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

std::uint32_t fnvHash(std::span<const int> keys) {
    Fnv hash;
    for (const int key : keys) hash.add(static_cast<std::uint32_t>(key));
    return hash.value;
}

int countOf(std::span<const int> keys) {
    return static_cast<int>(keys.size());
}

// With three keys, rung 5 is key index 2 one octave up: 5 % 3 = 2 and 5 / 3 = 1.
ArpPattern::Note noteOnRung(std::span<const int> keys, int rung) {
    return {keys[static_cast<std::size_t>(rung) % keys.size()], rung / countOf(keys)};
}

/// The orders that turn round do not play their end notes twice.
int cycleLength(ArpOrder order, int rungs) {
    const bool turns = order == ArpOrder::UpDown || order == ArpOrder::DownUp;
    return turns ? std::max(1, 2 * rungs - 2) : rungs;
}

// With four rungs, UpDown has six places and gives 0 1 2 3 2 1. With five, Inward gives 0 4 1 3 2,
// and Outward is the same list backwards.
int rungAt(ArpOrder order, int place, int rungs) {
    const int top = rungs - 1;
    switch (order) {
    case ArpOrder::Down: return top - place;
    case ArpOrder::UpDown: return place <= top ? place : 2 * top - place;
    case ArpOrder::DownUp: return place <= top ? top - place : place - top;
    case ArpOrder::Inward: return place % 2 == 0 ? place / 2 : top - place / 2;
    case ArpOrder::Outward: return rungAt(ArpOrder::Inward, top - place, rungs);
    case ArpOrder::Up:
    case ArpOrder::AsPlayed:
    case ArpOrder::Random:
    case ArpOrder::Chord: return place;
    }
    return place;
}

// For a bipolar value from -1 to 1 the factor stays between 0.0001 and 0.9999, which keeps the
// result below the limit.
int drawBelow(int limit, Rng& random) {
    return static_cast<int>(static_cast<float>(limit) * (random.bipolar() * 0.4999f + 0.5f));
}

} // namespace

ArpPattern::Note ArpPattern::next(std::span<const int> keys, const Settings& settings, Rng& random) {
    const std::uint32_t hash = fnvHash(keys);
    // Only a hash of the keys is kept, and it depends on their order too.
    const bool keysChanged = std::exchange(keysHash, hash) != hash;
    const auto countPlay = [&] {
        if (++timesPlayed >= settings.repeats) timesPlayed = 0;
    };

    if (settings.order == ArpOrder::Chord) {
        const Note chord{keys.front(), chordOctave % settings.octaves};
        countPlay();
        if (timesPlayed == 0) ++chordOctave;
        return chord;
    }

    const bool stillThere = std::find(keys.begin(), keys.end(), last.key) != keys.end();
    // A repeat is cut short when its key has gone or its octave is no longer in range.
    if (timesPlayed == 0 || !stillThere || last.octave >= settings.octaves) {
        const int rungs = settings.octaves * countOf(keys);
        timesPlayed = 0;
        last = noteOnRung(keys, settings.order == ArpOrder::Random ? randomRung(keys, rungs, random)
                                                                   : walkOn(keys, rungs, settings.order, keysChanged));
    }
    countPlay();
    return last;
}

int ArpPattern::lastRung(std::span<const int> keys) const {
    return last.octave * countOf(keys) + static_cast<int>(std::find(keys.begin(), keys.end(), last.key) - keys.begin());
}

int ArpPattern::randomRung(std::span<const int> keys, int rungs, Rng& random) const {
    const int rung = drawBelow(rungs, random);
    const bool wouldRepeat = rungs >= 2 && last.key >= 0 && rung == lastRung(keys);
    // Adding 1 to rungs - 1 and wrapping round reaches the other rungs but not the one just
    // played.
    return wouldRepeat ? (rung + 1 + drawBelow(rungs - 1, random)) % rungs : rung;
}

int ArpPattern::walkOn(std::span<const int> keys, int rungs, ArpOrder order, bool keysChanged) {
    const int cycle = cycleLength(order, rungs);
    // After a key change the last note may stand on another rung, so its place is looked up again.
    // The first match wins, which for UpDown is the rising half. Without a match the old place is
    // kept and wrapped into the new cycle.
    for (int candidate = 0; keysChanged && candidate < cycle; ++candidate) {
        if (noteOnRung(keys, rungAt(order, candidate, rungs)) != last) continue;
        place = candidate;
        break;
    }
    place = (place + 1) % cycle;
    return rungAt(order, place, rungs);
}

} // namespace engine
