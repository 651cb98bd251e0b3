#pragma once

#include "plugin/sdk/Types.h"

#include <array>
#include <atomic>
#include <optional>

namespace host {

/// Carries messages from one port's thread to the mixing thread, with no waiting on either side.
class MidiQueue {
public:
    static constexpr std::size_t kCapacity = 1024;

    /// False, and the message is dropped, when the queue is full.
    bool push(sdk::MidiMessage message) {
        const std::size_t position = written.load(std::memory_order_relaxed);
        if (position - taken.load(std::memory_order_acquire) == kCapacity) return false;
        ring[position % kCapacity] = message;
        written.store(position + 1, std::memory_order_release);
        return true;
    }

    std::optional<sdk::MidiMessage> pop() {
        const std::size_t position = taken.load(std::memory_order_relaxed);
        if (position == written.load(std::memory_order_acquire)) return std::nullopt;
        const sdk::MidiMessage message = ring[position % kCapacity];
        taken.store(position + 1, std::memory_order_release);
        return message;
    }

private:
    std::array<sdk::MidiMessage, kCapacity> ring{};
    std::atomic<std::size_t> written = 0, taken = 0;
};

} // namespace host
