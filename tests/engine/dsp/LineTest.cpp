/*
 * Checks a delay line's rounded-up capacity, its reading across the wrap and its silence after
 * resizing.
 */
#include "engine/dsp/Line.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Line, ReadsBackAcrossItsEndAndForgetsWhenSizedAgain) {
    Line line;
    line.size(2205);
    EXPECT_EQ(line.capacity(), 4096U);
    for (int i = 1; i <= 5000; ++i) line.push(static_cast<float>(i));
    EXPECT_EQ(line.at(1), 5000.0f);
    // Age 1 is the newest sample, so ages 2000 and 2001 hold 3001 and 3000; a quarter of the way
    // between them is 3000.75.
    EXPECT_EQ(line.read(2000.25f), 3000.75f);

    line.size(2205);
    for (int age = 0; age < 4096; ++age) ASSERT_EQ(line.at(age), 0.0f);
}

} // namespace
} // namespace engine
