#pragma once

#include <cstdint>

namespace engine {

/// The 32-bit FNV-1a hash, a byte or a whole word at a time.
struct Fnv {
    std::uint32_t value = 0x811c9dc5;

    constexpr void add(std::uint32_t word) { value = (value ^ word) * 16777619U; }
};

} // namespace engine
