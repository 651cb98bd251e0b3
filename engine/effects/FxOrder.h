#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

/// The effects by the numbers that sounds store. Every table with a place for each effect asserts against the count.
enum class Effect : std::uint8_t { Distortion, Phaser, Chorus, Delay, Reverb, Compressor, Equalizer };
inline constexpr std::size_t kEffectCount = 7;
static_assert(kEffectCount <= 8, "an order packs into a 32-bit word, four bits a position");

/// The effect number at each position of the chain; position 0 runs first.
using FxOrder = std::array<std::uint8_t, kEffectCount>;

/// Distortion, phaser, chorus, delay, reverb, equalizer, compressor.
inline constexpr FxOrder kFxDefault{0, 1, 2, 3, 4, 6, 5};

/// True when the order names every effect exactly once.
constexpr bool isValidFxOrder(const FxOrder& order) {
    unsigned seen = 0;
    for (const std::uint8_t effect : order) {
        if (effect >= kEffectCount || (seen >> effect & 1U) != 0) return false;
        seen |= 1U << effect;
    }
    return true;
}
static_assert(isValidFxOrder(kFxDefault), "the default order names every effect once");

/// Four bits a position, position 0 in the lowest.
constexpr std::uint32_t packFxOrder(const FxOrder& order) {
    std::uint32_t word = 0;
    for (std::size_t position = 0; position < kEffectCount; ++position)
        word |= std::uint32_t{order[position]} << (4 * position);
    return word;
}

constexpr FxOrder unpackFxOrder(std::uint32_t word) {
    FxOrder order{};
    for (std::size_t position = 0; position < kEffectCount; ++position)
        order[position] = static_cast<std::uint8_t>(word >> (4 * position) & 15U);
    return order;
}

/// The order a sound asks for, in one atomic word that any thread may read or replace. It is always a valid order.
class FxOrderWord {
public:
    /// Publishes the order; an invalid one changes nothing and gives false.
    bool store(const FxOrder& order) {
        if (!isValidFxOrder(order)) return false;
        packed.store(packFxOrder(order));
        return true;
    }

    FxOrder load() const { return unpackFxOrder(word()); }
    std::uint32_t word() const { return packed.load(); }

private:
    std::atomic<std::uint32_t> packed{packFxOrder(kFxDefault)};
};

} // namespace engine
