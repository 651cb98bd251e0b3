#pragma once

#include "engine/bytes/Bytes.h"

#include <cstring>
#include <optional>
#include <type_traits>

namespace engine {

/// Reads little-endian values from bytes that cannot be trusted. A read that does not fit fails and consumes nothing.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : unread(bytes) {}

    std::size_t remaining() const { return unread.size(); }
    ByteSpan rest() const { return unread; }

    std::optional<ByteSpan> take(std::size_t count) {
        if (count > unread.size()) return std::nullopt;
        const ByteSpan taken = unread.first(count);
        unread = unread.subspan(count);
        return taken;
    }

    /// A number, or an array of numbers. On failure value stays as it was.
    template <class T> bool get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto bytes = take(sizeof value);
        if (bytes) std::memcpy(&value, bytes->data(), sizeof value);
        return bytes.has_value();
    }

    /// Steps over the given characters if they come next.
    bool expect(std::string_view magic) { return asText(unread).starts_with(magic) && take(magic.size()); }

private:
    ByteSpan unread;
};

} // namespace engine
