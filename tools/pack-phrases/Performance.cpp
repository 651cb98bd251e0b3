#include "tools/pack-phrases/Performance.h"

#include <algorithm>

namespace phrases {
namespace {

using engine::ChopRole;

// Levels are sixteenths of full velocity. The loudest leaves Flair's hits something to add.
constexpr int kLoudest = 15;
constexpr int kWeakest = 10;
constexpr int kAccent = 3;
constexpr int kGhost = 4;
constexpr int kSwell = 4;
constexpr int kRingFactor = 3;

/// A player leans on the bar line, the beat and the eighth in that order, and on a syncopation that is held.
int levelOf(const Strike& strike) {
    int level = kWeakest;
    for (const int pulse : {kTicksPerBar, kTicksPerBeat, kTicksPerEighth})
        if (strike.start % pulse == 0) ++level;
    if (strike.length > kTicksPerEighth) level = std::max(level + 1, kWeakest + 2);
    return level + strike.stress * (strike.stress > 0 ? kAccent : kGhost);
}

/// Under the top note of a chord, which carries its tune, the other voices step back.
int balanceOf(const Strike& strike, Pitch pitch) {
    return pitch == strike.pitches.back() ? 0 : -1;
}

void letRing(std::vector<Note>& notes, const Song& song) {
    for (Note& note : notes) {
        const int change = song.chordAfter(note.start).start;
        int end = std::min(note.start + kRingFactor * note.length, change > note.start ? change : song.ticks());
        for (const Note& later : notes)
            if (later.start > note.start && song.semitones(later.pitch) == song.semitones(note.pitch))
                end = std::min(end, later.start);
        note.length = std::max(note.length, end - note.start);
    }
}

} // namespace

std::vector<Note> perform(const std::vector<Strike>& strikes, ChopRole role, Manner manner, const Song& song) {
    std::vector<Note> notes;
    for (const Strike& strike : strikes) {
        // One tick of overlap makes the voice glide instead of starting again.
        if (strike.slidInto) notes.back().length = strike.start + 1 - notes.back().start;

        // Quick notes are detached, or a run of them on one pitch would blur; a tune stays joined.
        const bool detached = role != ChopRole::Lead && !manner.ring && strike.length >= kTicksPerSixteenth &&
                              strike.length < kTicksPerEighth;
        const int softening = manner.swell ? kSwell - 1 - kSwell * strike.start / song.ticks() : 0;
        for (const Pitch pitch : strike.pitches) {
            const int level = std::min(levelOf(strike), kLoudest) + balanceOf(strike, pitch) - softening;
            notes.push_back({strike.start, strike.length - (detached ? 1 : 0), pitch, level});
        }
    }
    if (manner.ring) letRing(notes, song);
    return notes;
}

} // namespace phrases
