#include "engine/dsp/Stereo.h"

#include <array>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

using Limits = std::numeric_limits<float>;

// Every length from none to past two groups of four, a bad value in every place of either side, and the values at
// the edges of the numbers; the samples after the span hold a NaN, which must not be read.
TEST(StereoSpan, FiniteFindsEveryValueThatIsNoNumberInAnyPlaceAndReadsNoFurther) {
    const std::array<float, 6> bad{Limits::infinity(),      -Limits::infinity(),
                                   Limits::quiet_NaN(),     -Limits::quiet_NaN(),
                                   Limits::signaling_NaN(), std::bit_cast<float>(std::uint32_t{0x7F800001})};
    const std::array<float, 7> good{Limits::max(),
                                    -Limits::max(),
                                    Limits::min(),
                                    Limits::denorm_min(),
                                    0.0f,
                                    -0.0f,
                                    std::bit_cast<float>(std::uint32_t{0x7F7FFFFF})};
    for (int size = 0; size <= 19; ++size) {
        std::array<float, 20> left{}, right{};
        left.fill(0.5f);
        right.fill(-0.5f);
        left[size] = right[size] = Limits::quiet_NaN();
        const StereoSpan span{left.data(), right.data(), size};
        EXPECT_TRUE(span.finite()) << size << " samples";

        for (int at = 0; at < size; ++at)
            for (std::array<float, 20>* side : {&left, &right}) {
                const float kept = (*side)[at];
                for (const float value : bad) {
                    (*side)[at] = value;
                    EXPECT_FALSE(span.finite()) << value << " at " << at << " of " << size;
                }
                for (const float value : good) {
                    (*side)[at] = value;
                    EXPECT_TRUE(span.finite()) << value << " at " << at << " of " << size;
                }
                (*side)[at] = kept;
            }
    }
}

} // namespace
} // namespace engine
