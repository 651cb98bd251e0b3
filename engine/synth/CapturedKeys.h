#pragma once

#include "engine/core/Sizes.h"
#include "engine/synth/VoicePool.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

/// The keys that the arpeggiator or the phrase player has taken out of normal play. A captured key keeps its
/// slot as a silent key, and with Hold it stays captured after it has gone up.
class CapturedKeys {
public:
    explicit CapturedKeys(VoicePool& voices) : pool(voices) {}

    [[nodiscard]] bool has(int slot) const { return key(slot).held; }
    [[nodiscard]] bool isDown(int slot) const { return key(slot).down; }
    [[nodiscard]] std::uint32_t pressSerial(int slot) const { return key(slot).pressSerial; }
    [[nodiscard]] bool any() const;
    [[nodiscard]] bool anyDown() const;

    /// Captures a key that goes down now.
    void press(int slot);
    /// Captures a key that is down already, and silences it.
    void adopt(int slot);
    /// The key goes up; it stays captured if `hold`.
    void lift(int slot, bool hold);

    /// Lets a key go and frees its slot, unless a note is still sounding there.
    void drop(int slot);
    /// Drops every key that is no longer down.
    void dropLifted();
    /// Lets a key go and leaves its voice to the caller.
    void forget(int slot) { key(slot) = {}; }
    void forgetAll() { keys = {}; }

    /// A captured key whose note has died away becomes a silent key again, so that it keeps its slot.
    void reclaimSlots();

private:
    struct Key {
        bool held = false;
        bool down = false;
        std::uint32_t pressSerial = 0;
    };

    Key& key(int slot) { return keys[static_cast<std::size_t>(slot)]; }
    [[nodiscard]] const Key& key(int slot) const { return keys[static_cast<std::size_t>(slot)]; }

    VoicePool& pool;
    std::array<Key, kKeySlots> keys{};
};

} // namespace engine
