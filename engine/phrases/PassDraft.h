#pragma once

#include "engine/dsp/Rng.h"
#include "engine/phrases/ChopTable.h"

#include <algorithm>
#include <bitset>
#include <span>

namespace engine {

inline constexpr float kSoftestVelocity = 1.0f / 16;
inline constexpr int kLowestDegree = -24;
inline constexpr int kHighestDegree = 39;

/// A pass while it is being built: notes in ticks, in the caller's buffer, in no particular order. It knows which of
/// them were written and which were added, until the notes are sorted.
class PassDraft {
public:
    /// The first count notes of the buffer are the written ones; there is at least one. A pass holds at most
    /// kMaxChopNotes, whatever the size of the buffer.
    PassDraft(const Chop& phrase, std::span<ChopNote> buffer, int count);

    std::span<ChopNote> notes() const { return buffer.first(count); }

    /// Appends a note, kept within the pass and the ranges of a written one. Without room nothing happens.
    void add(float start, float length, int degree, float velocity, int chromatic = 0);

    /// Whether the note at this place of notes() was added to the written ones.
    bool added(std::size_t index) const { return addedNotes[index]; }

    /// Visits the notes from last to first and drops those that meet the condition.
    template <class Condition> void dropIf(Condition condition) {
        for (std::size_t i = count; i-- > 0;)
            if (condition(buffer[i])) drop(i);
    }

    /// The same, for the added notes alone.
    template <class Condition> void dropAddedIf(Condition condition) {
        for (std::size_t i = count; i-- > 0;)
            if (addedNotes[i] && condition(buffer[i])) drop(i);
    }

    void keepFirst(std::size_t kept) { count = kept; }

    const Chop& phrase;
    const int bars;
    const int lowest; ///< the range of the degrees as written
    const int highest;

private:
    void drop(std::size_t index) {
        buffer[index] = buffer[--count];
        addedNotes[index] = addedNotes[count];
    }

    std::span<ChopNote> buffer;
    std::size_t count;
    std::bitset<kMaxChopNotes> addedNotes;
};

/// The random stream for one purpose at one place in the song. Nothing but its arguments decides what it yields.
Rng passRandom(std::int32_t seed, int row, long place, int purpose);

} // namespace engine
