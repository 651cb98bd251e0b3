#pragma once

#include "engine/morph/Imprint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

/// The built-in Morph sources. Sounds store these numbers, so they never change.
enum class BuiltIn : std::uint8_t {
    DeepDrone = 0,
    Growl = 1,
    HandWah = 2,
    MutedBrass = 3,
    FallingBrass = 4,
    ReedBreath = 5,
    CathedralPipe = 6,
    BowedShiver = 7,
    WineGlass = 8,
    TempleGong = 9,
    ThumbPiano = 10,
    ZitherBend = 11,
    WoodBars = 12,
    WobbleMetal = 13,
    HandSiren = 14,
    GrandPiano = 15,
    ConcertHarp = 16,
    Harpsichord = 17,
    Marimba = 18,
    Vibraphone = 19,
    Glockenspiel = 20,
    TubularBell = 21,
    HandChime = 22,
    LogDrum = 23,
    Pizzicato = 24,
    UprightBass = 25,
    BowedVibes = 26,
    Violins = 27,
    Cellos = 28,
    Flute = 29,
    Clarinet = 30,
    FrenchHorn = 31,
    Trumpet = 32,
    ReeseTear = 33,
    NeuroGrind = 34,
    HooverRasp = 35,
    TalkingBass = 36,
    MetalSnarl = 37,
    LiquidRound = 38,
    Foghorn = 39,
    TapeWarmth = 40,
    VinylDust = 41,
    GrainCloud = 42,
    TubeGlow = 43,
    SoftAir = 44,
    AnalogDrift = 45,
    ChoirAah = 46,
    ChoirOoh = 47,
    AngelEeh = 48,
    SoloAah = 49,
    VowelWalk = 50,
    BreathyAah = 51,
    Hum = 52,
    BassOoh = 53,
};

inline constexpr int kNumBuiltIns = 54;

/// A table with a row for each built-in, written in the order of BuiltIn, so that a table without a built-in's row
/// fails to build.
template <class Row, std::size_t kRows> constexpr std::array<Row, kNumBuiltIns> perBuiltIn(const Row (&rows)[kRows]) {
    static_assert(kRows == kNumBuiltIns, "a row for each built-in");
    std::array<Row, kNumBuiltIns> table{};
    std::ranges::copy(rows, table.begin());
    return table;
}

/// Sounds and preset texts recognise a built-in by its name, so these never change either.
inline constexpr auto kBuiltInNames = perBuiltIn<const char*>({
    "Deep Drone",   "Growl",        "Hand Wah",     "Muted Brass",  "Falling Brass", "Reed Breath", "Cathedral Pipe",
    "Bowed Shiver", "Wine Glass",   "Temple Gong",  "Thumb Piano",  "Zither Bend",   "Wood Bars",   "Wobble Metal",
    "Hand Siren",   "Grand Piano",  "Concert Harp", "Harpsichord",  "Marimba",       "Vibraphone",  "Glockenspiel",
    "Tubular Bell", "Hand Chime",   "Log Drum",     "Pizzicato",    "Upright Bass",  "Bowed Vibes", "Violins",
    "Cellos",       "Flute",        "Clarinet",     "French Horn",  "Trumpet",       "Reese Tear",  "Neuro Grind",
    "Hoover Rasp",  "Talking Bass", "Metal Snarl",  "Liquid Round", "Foghorn",       "Tape Warmth", "Vinyl Dust",
    "Grain Cloud",  "Tube Glow",    "Soft Air",     "Analog Drift", "Choir Aah",     "Choir Ooh",   "Angel Eeh",
    "Solo Aah",     "Vowel Walk",   "Breathy Aah",  "Hum",          "Bass Ooh",
});

struct BuiltInRow {
    const char* name;
    int storedFrames;           ///< every second frame of the imprint is stored
    std::string_view frameText; ///< one character a cell
};

extern const std::array<BuiltInRow, kNumBuiltIns> kBuiltIns;

/// The built-in's imprint with its shared body. `row` must be below kNumBuiltIns.
Imprint builtInImprint(int row);

inline Imprint builtInImprint(BuiltIn builtIn) {
    return builtInImprint(static_cast<int>(builtIn));
}

/// The row's body, unpacked and calibrated on first use and the same object ever after; null for a row
/// outside 0..kNumBuiltIns - 1. Any thread, but it takes a lock.
std::shared_ptr<const BodyModel> builtInBody(int row);

/// The row whose body is this very object, else -1.
int builtInBodyIndex(const BodyModel* body);

/// The row with exactly this name, else -1.
constexpr int builtInNamed(std::string_view name) {
    for (int row = 0; row < kNumBuiltIns; ++row)
        if (name == kBuiltInNames[row]) return row;
    return -1;
}

/// A body for an imprint that came without one: the built-in's of the same name, else a harmonic series shaped
/// like the imprint's average spectrum. Never null, but without modes when the imprint is too short or silent.
std::shared_ptr<const BodyModel> bodyFromMap(const Imprint& imprint);

} // namespace engine
