#pragma once

// Flair: what a player adds to a written phrase. Each of its four parts works on a window of one bar, and sees the
// notes as earlier bars and parts left them. The order of the random draws is part of how a saved song sounds.

#include "engine/phrases/PassDraft.h"

namespace engine {

/// Applies every part to every bar of the pass in which it is due.
void addFlair(PassDraft& draft, const ChopSettings& settings, int row, long pass);

/// Where and how strongly one part acts in one bar.
struct FlairWindow {
    static constexpr float kSlack = 0.01f;   ///< ticks by which times may miss each other
    static constexpr float kDownbeat = 0.5f; ///< a note that starts earlier opens the pass and is left alone

    float start;
    float end;
    float amount; ///< 0..1
    Rng random;

    bool holds(const ChopNote& note) const {
        return note.start >= kDownbeat && note.start >= start - kSlack && note.start < end - kSlack;
    }
    float draw() { return random.unit(); }

    /// One of count things, by one draw.
    int pick(int count) { return std::min(int(float(count) * draw()), count - 1); }

    /// Up or down, by one draw.
    int direction() { return draw() < 0.5f ? 1 : -1; }
};

inline constexpr std::size_t kMaxChordNotes = 12;

/// The first notes of the draft that meet a condition, as many as a chord can have.
class DraftChord {
public:
    template <class Condition> DraftChord(const PassDraft& draft, Condition condition) {
        for (ChopNote& note : draft.notes())
            if (count < members.size() && condition(note)) members[count++] = &note;
    }

    std::span<ChopNote* const> notes() const { return {members.data(), count}; }

private:
    std::array<ChopNote*, kMaxChordNotes> members{};
    std::size_t count = 0;
};

/// Replaces the window's notes with a run into the next note.
void fillWithRun(PassDraft& draft, FlairWindow& window);

/// Replaces the window's chords with the sounding one, struck again and again.
void fillWithStrikes(PassDraft& draft, FlairWindow& window);

} // namespace engine
