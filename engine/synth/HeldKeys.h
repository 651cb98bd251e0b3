#pragma once

#include "engine/core/Sizes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

struct HeldKey {
    std::int32_t slot = 0;
    std::uint32_t serial = 0; ///< larger is newer
    float pitch = 0;          ///< cents
};

/// The keys a sequence walks through, lowest first; among equal pitches the oldest first.
struct HeldKeys {
    std::int32_t count = 0;
    std::array<HeldKey, kKeySlots> keys{};

    const HeldKey& operator[](int index) const { return keys[static_cast<std::size_t>(index)]; }
    [[nodiscard]] std::span<const HeldKey> list() const { return {keys.data(), static_cast<std::size_t>(count)}; }

    /// Adds a key at its place in the order.
    void insert(const HeldKey& key) {
        const auto comesBefore = [&key](const HeldKey& other) {
            return key.pitch < other.pitch || (key.pitch == other.pitch && key.serial < other.serial);
        };
        auto place = static_cast<std::size_t>(count++);
        for (; place > 0 && comesBefore(keys[place - 1]); --place) keys[place] = keys[place - 1];
        keys[place] = key;
    }
};

} // namespace engine
