/*
 * Names the owning and the read-only form of bytes, and lets text and bytes be viewed as each
 * other without a copy.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

static_assert(std::endian::native == std::endian::little, "The stored formats are copied from memory as they lie.");

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// The view must not outlive the text.
inline ByteSpan asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace engine
