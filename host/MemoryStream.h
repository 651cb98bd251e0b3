/*
 * Gives the plugin's state calls a stream over a plain byte vector. Reading moves a position of
 * its own, while writing appends and leaves that position alone.
 */
#pragma once

#include "plugin/sdk/Stream.h"

#include <algorithm>
#include <vector>

namespace host {

/// Reads from the front of its bytes and writes to their end.
class MemoryStream final : public IStream {
public:
    explicit MemoryStream(std::vector<std::uint8_t> content = {}) : bytes(std::move(content)) {}

    std::int32_t Read(void* buffer, std::uint32_t count, std::uint32_t* countRead) override {
        // A read near the end comes up short: with 10 bytes left and 16 asked for, it moves 10.
        // The result is still kOk, so only countRead tells.
        const std::size_t moved = std::min<std::size_t>(count, bytes.size() - position);
        std::copy_n(bytes.data() + position, moved, static_cast<std::uint8_t*>(buffer));
        position += moved;
        if (countRead) *countRead = std::uint32_t(moved);
        return kOk;
    }

    std::int32_t Write(const void* buffer, std::uint32_t count, std::uint32_t* countWritten) override {
        const std::size_t end = bytes.size();
        bytes.resize(end + count);
        std::copy_n(static_cast<const std::uint8_t*>(buffer), count, bytes.data() + end);
        if (countWritten) *countWritten = count;
        return kOk;
    }

    std::vector<std::uint8_t> bytes;

private:
    std::size_t position = 0;
};

} // namespace host
