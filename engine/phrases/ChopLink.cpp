/*
 * Carries settings and transport presses between threads: publish writes under the lock and counts
 * a change, and tryTake fetches the newest state, so several publishes may arrive as one.
 */
#include "engine/phrases/ChopLink.h"

#include <thread>

namespace engine {

void ChopLink::spinForLock() const {
    while (locked.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
}

void ChopLink::publish(const ChopSettings& settings, ChopCommand command) {
    spinForLock();
    shared.settings = settings;
    // A later publish without a command must not wipe out a press that tryTake has yet to fetch.
    if (command != ChopCommand::None) shared.command = command;
    ++changes;
    locked.store(false, std::memory_order_release);
}

ChopSettings ChopLink::settings() const {
    spinForLock();
    const ChopSettings copy = shared.settings;
    locked.store(false, std::memory_order_release);
    return copy;
}

std::optional<ChopLink::Change> ChopLink::tryTake() {
    if (!hasChange() || locked.exchange(true, std::memory_order_acquire)) return std::nullopt;
    const Change change = shared;
    shared.command = ChopCommand::None;
    // Noted while the lock is held, so a publish that follows is still seen as a change.
    taken = changes;
    locked.store(false, std::memory_order_release);
    return change;
}

} // namespace engine
