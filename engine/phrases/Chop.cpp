/*
 * Moves ChopSettings to and from the flat integers of stored sounds and compares settings by what
 * they play. Both conversions reinterpret the struct's bytes, so the member order is the stored
 * format and kRanges must follow it row by row.
 */
#include "engine/phrases/Chop.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace engine {
namespace {

// Both ends are included.
struct Range {
    std::int32_t lo, hi;
};

constexpr Range kSwitch{0, 1}, kOften{0, 8}, kLength{1, 16}, kWhere{0, 2}, kAmount{0, 100};
constexpr Range kAnySeed{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};

// clang-format off
constexpr std::array<Range, ChopSettings::kCount> kRanges{{
    kSwitch, {0, kChopCount - 1}, {-1, 11}, {0, 8}, {-2, 2}, // on, phrase, key, scale, octave
    {0, 2}, {-1, 100}, kSwitch, kSwitch, kSwitch, kAnySeed,  // speed, swing, feel, hold, flair, seed
    kOften, kLength, kWhere, kAmount,                        // fills
    kOften, kLength, kWhere, kAmount,                        // variations
    kOften, kLength, kWhere, kAmount,                        // hits
    kOften, kLength, kWhere, kAmount,                        // pauses
    {-1, 3}, {-1, 9}, {-1, 3}, {0, 1000},                    // genre, style and role filters, list position
}};
// clang-format on

} // namespace

ChopSettings ChopSettings::fromInts(const int* values, int count) {
    // Starting from the defaults lets a short array leave its tail untouched. Values out of range
    // are skipped, not clamped: an octave of 5 leaves 0.
    auto ints = ChopSettings{}.toInts();
    for (int i = 0; i < std::min(count, kCount); ++i)
        if (values[i] >= kRanges[i].lo && values[i] <= kRanges[i].hi) ints[i] = values[i];
    // The range checks above keep the enum members within their listed values. The cast compiles
    // only while the struct is exactly kCount integers in size.
    return std::bit_cast<ChopSettings>(ints);
}

std::array<std::int32_t, ChopSettings::kCount> ChopSettings::toInts() const {
    return std::bit_cast<std::array<std::int32_t, kCount>>(*this);
}

bool ChopSettings::playsLike(const ChopSettings& other) const {
    // Copying our list state into the other leaves the comparison to cover all remaining members,
    // including ones added later.
    ChopSettings withOurList = other;
    withOurList.genreFilter = genreFilter;
    withOurList.styleFilter = styleFilter;
    withOurList.roleFilter = roleFilter;
    withOurList.listPosition = listPosition;
    return *this == withOurList;
}

} // namespace engine
