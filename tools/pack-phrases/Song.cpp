/*
 * Answers how a pitch sounds and which chord rules at a tick, the latter by searching a harmony
 * sorted by start.
 */
#include "tools/pack-phrases/Song.h"

#include <algorithm>

namespace phrases {

bool Chord::holds(Pitch pitch) const {
    return pitch.chromatic == 0 && std::ranges::count(tones, stepOf(pitch.degree)) > 0;
}

const Chord& Song::chordAt(int tick) const {
    // Needs a chord that starts at or before the tick; readHarmony puts the first one at 0, so
    // ticks from 0 on qualify.
    return *std::prev(std::ranges::upper_bound(harmony, tick, {}, &Chord::start));
}

const Chord& Song::chordAfter(int tick) const {
    const auto next = std::ranges::upper_bound(harmony, tick, {}, &Chord::start);
    return next == harmony.end() ? harmony.front() : *next;
}

int Song::semitones(Pitch pitch) const {
    return engine::degreeSemitones(scale, pitch.degree) + pitch.chromatic;
}

std::string Song::nameOf(const Part& part) const {
    return name + " " + engine::kChopRoleNames[static_cast<std::size_t>(part.role)];
}

} // namespace phrases
