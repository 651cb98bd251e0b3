#pragma once

#include "engine/dsp/Rng.h"

namespace engine {

/// The sound generator's random source.
class Dice {
public:
    /// Neighbouring seeds give unrelated streams.
    explicit Dice(std::uint32_t seed) : random{seed * 0x9E3779B1U | 1} {
        for (int i = 0; i < 8; ++i) random.next();
    }

    /// -1..1
    float bipolar() { return random.bipolar(); }

    /// Just inside 0..1.
    float unit() { return bipolar() * 0.4999f + 0.5f; }

    /// The index of one of count things.
    int index(std::size_t count) { return int(unit() * float(count)); }

    template <class Table> const auto& oneOf(const Table& table) { return table[index(table.size())]; }

private:
    Rng random;
};

} // namespace engine
