// Plays the piano roll while the song runs: its notes from the top of the song, over and over, the roll's length
// being its notes' span rounded up to whole bars.
//
// The main thread turns the roll into a `Loop` of note starts and ends in time order (allocating), and hands it over
// with `offer`. The mixing thread takes it with `restart`, at the start or end of the song, and walks it with
// `next`; it never waits for the main thread, and it never frees a loop: the one it gives back is freed by the next
// offer. So a roll sent while the song runs plays from its next start.
#pragma once

#include "plugin/sdk/Types.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace host {

class RollPlayer {
public:
    /// A note beginning or ending, in ticks of the loop. An end sorts before a start at the same tick.
    struct Event {
        std::int64_t tick = 0;
        bool starts = false;
        std::int16_t key = 0;
        float velocity = 0;     ///< 0..1
        std::uint32_t note = 0; ///< the note it belongs to, 0..notes - 1
    };

    struct Loop {
        std::vector<Event> events;
        std::int64_t ticks = 0;          ///< the length, whole bars
        std::vector<TVoiceTag> voices{}; ///< the voice of each note while it sounds, else 0
    };

    /// The notes that a keyboard can play; one of another key, or with no length, is left out.
    static Loop loopOf(std::span<const sdk::RollNote> notes, int ticksPerBar);

    /// Main thread. The loop plays from the next restart.
    void offer(Loop loop);

    /// Mixing thread: back to the top of the song, with the newest loop offered.
    void restart();

    /// Mixing thread: the event due before `until` ticks of the song, or null when there is none; the walk moves past
    /// the event it answers. Ticks only grow between restarts.
    const Event* next(double until);

    /// Mixing thread: when the next event is due, in ticks of the song; infinite for an empty roll.
    double dueAt() const;

    /// Mixing thread: the voice of the event's note.
    TVoiceTag& voiceOf(const Event& event) { return playing.voices[event.note]; }
    /// Mixing thread: the voices of the notes that sound; to be released before a restart.
    std::span<TVoiceTag> voices() { return playing.voices; }

private:
    std::mutex handover;
    Loop offered;
    bool fresh = false;

    Loop playing;
    std::size_t at = 0;
    std::int64_t loopStart = 0;
};

} // namespace host
