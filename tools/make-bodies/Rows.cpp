/*
 * Holds the fixed figures of each built-in, which cooking combines with the recipe of the same id.
 * The frame count sets how long a note is rendered and how many frames are kept of it, and the
 * mode count must equal that of a struck recipe or sets how many harmonics a sustained one gets.
 * The levels, the residual's peak and decay and the pitch are copied into the body as they stand.
 * The rows follow the order of the enum, and a check at compile time holds them to it. A new
 * built-in therefore needs a row in its place here and a recipe.
 */
#include "tools/make-bodies/Rows.h"

namespace bodies {

using enum engine::BuiltIn;

// clang-format off
constexpr std::array<Row, engine::kNumBuiltIns> kRows = engine::perBuiltIn<Row>({
    //               frames modes attack     late      peak   decay    pitch
    {DeepDrone,       93, 28,  1.6f,      1.2f,     0.2f,  9.81f,   130.8f},
    {Growl,          150, 28,  1.083f,    1.2f,     1.5f,  12,      130.8f},
    {HandWah,        150, 28,  0.0785f,   0.1721f,  1.5f,  12,      523.1f},
    {MutedBrass,     125, 17,  0.2019f,   0.2132f,  0.26f, 12,      879.9f},
    {FallingBrass,    31, 32,  0.3551f,   0.3551f,  0.22f, 0.7871f, 274.7f},
    {ReedBreath,     149, 14,  0.1825f,   0.04891f, 0.02f, 12,      1048},
    {CathedralPipe,  123, 32,  0.09209f,  0.03626f, 1.5f,  0.15f,   261.5f},
    {BowedShiver,    150, 25,  0.105f,    0.1624f,  1.5f,  12,      147.7f},
    {WineGlass,      150,  6,  0.006529f, 0.02f,    1.5f,  0.15f,   734.7f},
    {TempleGong,     198, 32,  0.6086f,   0.2512f,  0.52f, 8.714f,  478.3f},
    {ThumbPiano,      75, 11,  1.425f,    0.2294f,  0.02f, 2.734f,  512.8f},
    {ZitherBend,      99, 21,  0.09554f,  0.02f,    0.02f, 2.307f,  277.5f},
    {WoodBars,        25,  7,  0.1629f,   0.02f,    0.02f, 1.186f,  1045},
    {WobbleMetal,    122, 13,  1.6f,      1.2f,     0.08f, 12,      796.9f},
    {HandSiren,       89, 28,  1.6f,      1.2f,     0.14f, 8.043f,  130.8f},
    {GrandPiano,     150, 30,  0.2216f,   0.02023f, 0.02f, 7.776f,  261.7f},
    {ConcertHarp,    150, 14,  0.1022f,   0.02f,    0.02f, 12,      195.2f},
    {Harpsichord,    131, 32,  0.5863f,   0.02623f, 0.02f, 2.383f,  523.4f},
    {Marimba,         78,  2,  0.07339f,  0.02f,    0.02f, 1.041f,  524.6f},
    {Vibraphone,     150,  6,  0.08791f,  0.02f,    0.02f, 12,      392},
    {Glockenspiel,   115,  5,  1.6f,      0.1368f,  0.02f, 0.8029f, 789.1f},
    {TubularBell,    150, 26,  1.6f,      0.3612f,  0.06f, 3.644f,  523.2f},
    {HandChime,      150,  3,  0.03678f,  0.02f,    0.02f, 6.102f,  523.5f},
    {LogDrum,         26, 14,  0.267f,    0.02f,    0.02f, 0.5627f, 183.1f},
    {Pizzicato,       52, 20,  0.4167f,   0.02875f, 0.02f, 0.4467f, 261.2f},
    {UprightBass,    115, 22,  0.158f,    0.02f,    0.02f, 0.4829f, 82.57f},
    {BowedVibes,     125, 22,  0.009824f, 0.05838f, 1.5f,  0.15f,   391.8f},
    {Violins,        150, 28,  0.1278f,   0.0781f,  1.5f,  0.15f,   523.8f},
    {Cellos,         150, 32,  0.4413f,   0.1559f,  0.02f, 12,      261.7f},
    {Flute,          150, 12,  0.04964f,  0.0711f,  1.06f, 12,      1046},
    {Clarinet,       150, 21,  0.0658f,   0.05832f, 1.5f,  0.15f,   587.8f},
    {FrenchHorn,     150, 10,  0.02203f,  0.131f,   1.5f,  0.15f,   219.6f},
    {Trumpet,        150, 24,  0.199f,    0.2598f,  1.5f,  0.15f,   466.7f},
    {ReeseTear,      150, 27,  0.01713f,  0.02f,    1.5f,  0.15f,   130.8f},
    {NeuroGrind,     150, 32,  0.1615f,   0.29f,    0.16f, 12,      130.8f},
    {HooverRasp,     150, 23,  0.4278f,   0.5073f,  0.18f, 12,      130.8f},
    {TalkingBass,    150, 32,  0.005618f, 0.02f,    1.5f,  0.15f,   130.8f},
    {MetalSnarl,     150, 28,  1.026f,    1.2f,     0.7f,  12,      130.8f},
    {LiquidRound,    150,  5,  0.001702f, 0.02f,    1.5f,  0.15f,   130.8f},
    {Foghorn,        150,  5,  0.003769f, 0.06853f, 1.5f,  0.15f,   130.8f},
    {TapeWarmth,     150, 27,  0.07558f,  0.07761f, 0.04f, 12,      261.6f},
    {VinylDust,      150, 10,  0.2349f,   0.9652f,  1.5f,  0.15f,   261.6f},
    {GrainCloud,     150, 32,  0.04194f,  0.04758f, 0.58f, 12,      261.6f},
    {TubeGlow,       150,  8,  0.05773f,  0.1663f,  1.5f,  0.15f,   261.6f},
    {SoftAir,        150, 17,  0.3645f,   0.522f,   0.42f, 12,      261.6f},
    {AnalogDrift,    150, 17,  0.04646f,  0.05678f, 1.5f,  0.15f,   261.6f},
    {ChoirAah,       150, 28,  1.231f,    1.2f,     0.34f, 12,      130.8f},
    {ChoirOoh,       150, 32,  0.1107f,   0.6526f,  1.5f,  12,      130.8f},
    {AngelEeh,       150, 32,  0.2056f,   0.3078f,  1.5f,  12,      261.6f},
    {SoloAah,        150, 31,  0.3572f,   1.2f,     0.92f, 12,      130.8f},
    {VowelWalk,      150, 32,  0.04658f,  0.1779f,  1.5f,  12,      130.8f},
    {BreathyAah,     150, 28,  0.8127f,   1.01f,    0.68f, 12,      130.8f},
    {Hum,            150, 32,  0.04538f,  0.05182f, 1.5f,  0.15f,   130.8f},
    {BassOoh,        150, 32,  0.3057f,   0.9005f,  1.5f,  12,      65.41f},
});
// clang-format on

constexpr bool rowsInOrder() {
    // Compares the id of each row with its position and gives up at the first that differs. Two
    // rows that changed places fail at the earlier one, and a row entered twice fails at one of
    // its positions at least, since an id can match only one index. Only the ids are looked at: a
    // figure typed into the wrong column passes, and a mode count that disagrees with a struck
    // recipe comes out only when that row is cooked.
    for (std::size_t row = 0; row < kRows.size(); ++row)
        if (static_cast<std::size_t>(kRows[row].id) != row) return false;
    return true;
}
// Evaluated by the compiler, so a table out of order stops the build and costs nothing at run
// time. With it in force, the value of a built-in can serve as its index into kRows: ThumbPiano
// stands eleventh and so has the value 10.
static_assert(rowsInOrder(), "a row for each built-in, in its order");

} // namespace bodies
