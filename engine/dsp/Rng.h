#pragma once

#include <cstdint>

namespace engine {

/// One step of the 32-bit xorshift generator, on a number or on lanes of them. Zero stays zero.
template <class Word> constexpr Word xorshift(Word x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

/// A seeded random stream: equal seeds give equal sounds.
struct Rng {
    std::uint32_t state = 1;

    /// A stream from any seed, 0 included, run on far enough that neighbouring seeds no longer resemble each other.
    static constexpr Rng warmedUp(std::uint32_t seed) {
        Rng rng{seed | 1};
        for (int i = 0; i < 8; ++i) rng.next();
        return rng;
    }

    constexpr std::uint32_t next() { return state = xorshift(state); }

    /// -1..1, from the word read as signed.
    constexpr float bipolar() { return float(static_cast<std::int32_t>(next())) * 0x1p-31f; }

    /// 0 up to but not including 1, from the word's top 24 bits.
    constexpr float unit() { return float(next() >> 8) * 0x1p-24f; }
};

} // namespace engine
