#pragma once

#include "engine/dsp/Rng.h"
#include "engine/phrases/ChopTable.h"

#include <algorithm>
#include <span>

namespace engine {

inline constexpr float kSoftestVelocity = 1.0f / 16;
inline constexpr int kLowestDegree = -24;
inline constexpr int kHighestDegree = 39;

/// A pass while it is being built: notes in ticks, in the caller's buffer, in no particular order.
class PassDraft {
public:
    /// The first count notes of the buffer are the written ones; there is at least one.
    PassDraft(const Chop& phrase, std::span<ChopNote> buffer, int count);

    std::span<ChopNote> notes() const { return buffer.first(count); }

    /// Appends a note, kept within the pass and the ranges of a written one. Without room nothing happens.
    void add(float start, float length, int degree, float velocity, int chromatic = 0);

    /// Visits the notes from last to first and drops those that meet the condition.
    template <class Condition> void dropIf(Condition condition) {
        for (std::size_t i = count; i-- > 0;)
            if (condition(buffer[i])) buffer[i] = buffer[--count];
    }

    void keepFirst(std::size_t kept) { count = kept; }

    const Chop& phrase;
    const int bars;
    const int lowest; ///< the range of the degrees as written
    const int highest;

private:
    std::span<ChopNote> buffer;
    std::size_t count;
};

/// The random stream for one purpose at one place in the song. Nothing but its arguments decides what it yields.
Rng passRandom(std::int32_t seed, int row, long place, int purpose);

} // namespace engine
