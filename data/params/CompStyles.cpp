#include "engine/effects/CompStyles.h"

namespace engine {

// Each style: push, mix, the two crossovers, knee and output; then threshold, ratio, attack, release, upward and gain
// for the lows, the mids and the highs.
// clang-format off
constinit const std::array<CompStyle, 6> kCompStyles{{
    {"Glue",
     {    0,     1,   120,  2500,    12,  3.5f,
        -15,     2,    30,   200,     0,     0,
        -16,     2,    30,   180,     0,     0,
        -20,     2,    15,   120,     0,     0}},
    {"Punch",
     {    0,     1,   140,  2500,     6,  7.5f,
        -20,     4,    40,   120,     0,     0,
        -20,     4,    30,    90,     0,     0,
        -26,     4,    15,    60,     0,     0}},
    {"Wall",
     {    0,     1,   120,  2500,     6, 10.5f,
        -20,    10,    10,   120,  0.7f,     0,
        -22,    10,     5,    90,  0.7f,     0,
        -28,    10,     2,    60,  0.7f,     2}},
    {"Tight bass",
     {    0,     1,   160,  2500,     6,     5,
        -22,     8,     4,    90,     0,     0,
        -18,     2,    15,   120,     0,     0,
        -24,  1.5f,     5,    80,     0,     0}},
    {"Smooth highs",
     {    0,     1,   120,  3500,    18,  2.5f,
        -12,  1.5f,    20,   200,     0,     0,
        -14,  1.5f,    15,   150,     0,     0,
        -30,     5,     1,   100,     0,     0}},
    {"Air",
     {    0,     1,   120,  4000,    12,  4.5f,
        -16,  1.5f,    20,   200,     0,     0,
        -18,     2,    15,   150, 0.15f,     0,
        -30,     2,     3,    90,  0.7f,     2}},
}};
// clang-format on

} // namespace engine
