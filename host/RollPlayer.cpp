/*
 * Turns roll notes into a sorted list of starts and ends, and walks that list round and round.
 * loopOf builds it, offer parks it under the lock, restart swaps it in, and next steps through it
 * whenever dueAt falls before the caller's limit.
 */
#include "host/RollPlayer.h"

#include "host/PianoRoll.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace host {

RollPlayer::Loop RollPlayer::loopOf(std::span<const sdk::RollNote> notes, int ticksPerBar) {
    Loop loop;
    std::int64_t end = 0;
    for (const sdk::RollNote& note : notes) {
        if (note.key < 0 || note.key > 127 || note.length <= 0) continue;
        const std::int64_t start = std::max(0, note.start);
        // Counts only the notes kept, so it matches the note's place in voices even after others
        // were skipped.
        const auto index = std::uint32_t(loop.voices.size());
        const float velocity = rollVelocity(note);
        loop.events.push_back({.tick = start, .starts = true, .key = note.key, .velocity = velocity, .note = index});
        loop.events.push_back({.tick = start + note.length, .key = note.key, .note = index});
        loop.voices.push_back(0);
        end = std::max(end, start + note.length);
    }
    std::ranges::stable_sort(loop.events, {}, [](const Event& event) { return std::tuple(event.tick, event.starts); });
    // Rounds up to whole bars: with 384 ticks to a bar, an end at 400 gives 783 / 384 = 2 bars, or
    // 768 ticks, while an end at 384 stays one bar.
    loop.ticks = (end + ticksPerBar - 1) / ticksPerBar * ticksPerBar;
    return loop;
}

void RollPlayer::offer(Loop loop) {
    const std::scoped_lock lock(handover);
    offered = std::move(loop);
    fresh = true;
}

void RollPlayer::restart() {
    // Should the main thread be offering just now, this loop plays once more and the new one from the next restart.
    if (const std::unique_lock lock(handover, std::try_to_lock); lock && fresh) {
        std::swap(playing, offered);
        fresh = false;
    }
    std::ranges::fill(playing.voices, 0);
    at = 0;
    loopStart = 0;
}

const RollPlayer::Event* RollPlayer::next(double until) {
    if (playing.events.empty() || dueAt() >= until) return nullptr;
    const Event* due = &playing.events[at];
    // After the last event the next pass begins one loop length on: with 384 ticks, an event at
    // tick 10 is due at 394 the second time.
    if (++at == playing.events.size()) {
        at = 0;
        loopStart += playing.ticks;
    }
    return due;
}

double RollPlayer::dueAt() const {
    if (playing.events.empty()) return std::numeric_limits<double>::infinity();
    return double(loopStart + playing.events[at].tick);
}

} // namespace host
