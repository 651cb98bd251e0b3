#pragma once

#include "engine/bytes/Bytes.h"

#include <cstring>
#include <type_traits>

namespace engine {

/// Appends little-endian values to a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& target) : target(target) {}

    /// A number, or an array of numbers. Name the type: put<std::uint16_t>(length).
    template <class T> void put(const std::type_identity_t<T>& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        putRaw(&value, sizeof value);
    }

    void putBytes(ByteSpan bytes) { putRaw(bytes.data(), bytes.size()); }

    /// The characters alone, with no length or terminator.
    void putChars(std::string_view text) { putRaw(text.data(), text.size()); }

    void putRaw(const void* data, std::size_t size) {
        if (size == 0) return;
        const std::size_t end = target.size();
        target.resize(end + size);
        std::memcpy(target.data() + end, data, size);
    }

private:
    Bytes& target;
};

} // namespace engine
