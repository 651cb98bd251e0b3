#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

/// Which of the 128 MIDI keys are down, readable from any thread. Other key numbers are ignored.
class KeyMask {
public:
    using Words = std::array<std::uint32_t, 4>; ///< key k is bit k % 32 of word k / 32

    void press(int key) {
        if (isKey(key)) words[key / 32] |= bit(key);
    }
    void release(int key) {
        if (isKey(key)) words[key / 32] &= ~bit(key);
    }
    bool isDown(int key) const { return isKey(key) && (words[key / 32] & bit(key)) != 0; }
    Words snapshot() const { return {words[0], words[1], words[2], words[3]}; }

private:
    static constexpr bool isKey(int key) { return key >= 0 && key < 128; }
    static constexpr std::uint32_t bit(int key) { return 1u << key % 32; }

    std::array<std::atomic<std::uint32_t>, 4> words{};
};

} // namespace engine
