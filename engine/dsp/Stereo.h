#pragma once

#include <bit>
#include <cstdint>

namespace engine {

/// A run of stereo samples in two buffers that belong to someone else.
struct StereoSpan {
    float* left = nullptr;
    float* right = nullptr;
    int size = 0;

    StereoSpan part(int offset, int count) const { return {left + offset, right + offset, count}; }

    /// Whether every sample is a number, in one pass without a branch. Infinities and NaNs are the floats with every
    /// exponent bit set, so one more in the exponent carries into the sign bit for them alone.
    [[nodiscard]] bool finite() const {
        constexpr std::uint32_t kMagnitude = 0x7FFFFFFF, kExponentOne = 0x00800000, kSign = 0x80000000;
        std::uint32_t carries = 0;
        for (int i = 0; i < size; ++i)
            carries |= ((std::bit_cast<std::uint32_t>(left[i]) & kMagnitude) + kExponentOne) |
                       ((std::bit_cast<std::uint32_t>(right[i]) & kMagnitude) + kExponentOne);
        return (carries & kSign) == 0;
    }

    void silence() const {
        for (int i = 0; i < size; ++i) left[i] = right[i] = 0;
    }
};

} // namespace engine
