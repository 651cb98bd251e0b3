#pragma once

#include "engine/bytes/Bytes.h"

#include <array>

namespace engine {

/// The common CRC-32 (ISO-HDLC). Its value can be read at any point and more bytes added after.
class Crc32 {
public:
    Crc32& add(ByteSpan bytes) {
        for (const std::uint8_t byte : bytes) state = kTable[(state ^ byte) & 0xFF] ^ (state >> 8);
        return *this;
    }

    std::uint32_t value() const { return ~state; }

private:
    static constexpr std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
            std::uint32_t r = byte;
            for (int bit = 0; bit < 8; ++bit) r = (r >> 1) ^ (r & 1 ? 0xEDB88320 : 0);
            table[byte] = r;
        }
        return table;
    }();

    std::uint32_t state = 0xFFFFFFFF;
};

} // namespace engine
