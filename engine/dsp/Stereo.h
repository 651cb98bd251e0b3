#pragma once

#include "engine/dsp/Lanes.h"

#include <bit>
#include <cstdint>

namespace engine {

/// A run of stereo samples in two buffers that belong to someone else.
struct StereoSpan {
    float* left = nullptr;
    float* right = nullptr;
    int size = 0;

    StereoSpan part(int offset, int count) const { return {left + offset, right + offset, count}; }

    /// Whether every sample is a number, in one pass without a branch, four samples of each side at a time.
    /// Infinities and NaNs are the floats with every exponent bit set, so one more in the exponent carries into the
    /// sign bit for them alone.
    [[nodiscard]] bool finite() const {
        constexpr std::uint32_t kMagnitude = 0x7FFFFFFF, kExponentOne = 0x00800000, kSign = 0x80000000;
        const auto carry = [](auto bits) { return (bits & kMagnitude) + kExponentOne; };
        UInt4 lanes{};
        int i = 0;
        for (; i + 4 <= size; i += 4)
            lanes |= carry(std::bit_cast<UInt4>(load4(left + i))) | carry(std::bit_cast<UInt4>(load4(right + i)));
        std::uint32_t carries = lanes[0] | lanes[1] | lanes[2] | lanes[3];
        for (; i < size; ++i)
            carries |= carry(std::bit_cast<std::uint32_t>(left[i])) | carry(std::bit_cast<std::uint32_t>(right[i]));
        return (carries & kSign) == 0;
    }

    void silence() const {
        for (int i = 0; i < size; ++i) left[i] = right[i] = 0;
    }
};

} // namespace engine
