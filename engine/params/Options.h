#pragma once

// The options of the choice parameters. Stored sounds and host automation refer to an option by its place in its
// list, so the orders are fixed and a list may only grow at its end (see docs/formats.md for what that takes).

#include <array>
#include <cstddef>

namespace engine {

/// How many options a list has. The count stands right below each list, and every table with a row or a case for each
/// option asserts against it, so that an option appended without its rows fails to build.
template <class Option> inline constexpr std::size_t kOptionCount = 0;

/// An option's place in its list, for indexing the tables sized by kOptionCount.
template <class Option> constexpr std::size_t optionIndex(Option option) {
    return static_cast<std::size_t>(option);
}

/// True when `rows` hold one row for each option of the list, in its order, as told by the option each row names in
/// `key`. A table that names its options this way fails to build when an option is appended without its row.
template <class Option, class Row, std::size_t kRows>
constexpr bool rowPerOption(const std::array<Row, kRows>& rows, Option Row::*key) {
    if (kRows != kOptionCount<Option>) return false;
    for (std::size_t i = 0; i < kRows; ++i)
        if (optionIndex(rows[i].*key) != i) return false;
    return true;
}

/// Oscillator 1.
enum class SuperWave { SuperSaw, SuperSquare, SuperTriangle, Drawn };
template <> inline constexpr std::size_t kOptionCount<SuperWave> = 4;

enum class Octave { Down2, Down1, Normal, Up1, Up2 };
template <> inline constexpr std::size_t kOptionCount<Octave> = 5;

/// Oscillators 2 and 3.
enum class OscWave { Saw, Pulse, Triangle, Sine, Drawn };
template <> inline constexpr std::size_t kOptionCount<OscWave> = 5;

enum class FilterType {
    Poly24Lp,
    Poly12Lp,
    PolyBp,
    Poly24Hp,
    Ladder24Lp,
    Ladder12Lp,
    GritLp,
    GritHp,
    StateLp,
    StateBp,
    StateNotch,
    Howl12Lp,
    Regal24Lp,
    Silk24Lp,
    Thick24Lp,
    VowelBass,
    VowelTenor,
    VowelAlto,
    VowelSoprano
};
template <> inline constexpr std::size_t kOptionCount<FilterType> = 19;

enum class LfoWave { Sine, Triangle, Saw, Square, Random };
template <> inline constexpr std::size_t kOptionCount<LfoWave> = 5;

enum class DistortionType {
    Warm,
    Hard,
    Fold,
    Tube,
    Tape,
    Diode,
    Overdrive,
    Fuzz,
    Octave,
    Zigzag,
    Bitcrush,
    LoFi,
    Console,
    Transformer,
    Exciter,
    Rectify,
    Bias,
    Squash
};
template <> inline constexpr std::size_t kOptionCount<DistortionType> = 18;

enum class DelayTime {
    Sixteenth,
    EighthTriplet,
    Eighth,
    EighthDotted,
    QuarterTriplet,
    Quarter,
    QuarterDotted,
    Half,
    Free
};
template <> inline constexpr std::size_t kOptionCount<DelayTime> = 9;

enum class Switch { Off, On };
template <> inline constexpr std::size_t kOptionCount<Switch> = 2;

enum class SequencerRate { Quarter, Eighth, EighthTriplet, Sixteenth, SixteenthTriplet, ThirtySecond };
template <> inline constexpr std::size_t kOptionCount<SequencerRate> = 6;

enum class MorphMode { Off, Stab, Loop };
template <> inline constexpr std::size_t kOptionCount<MorphMode> = 3;

enum class VoiceMode { Poly, Mono, Legato };
template <> inline constexpr std::size_t kOptionCount<VoiceMode> = 3;

enum class LfoSync {
    Free,
    FourBars,
    TwoBars,
    OneBar,
    Half,
    QuarterDotted,
    Quarter,
    QuarterTriplet,
    Eighth,
    EighthTriplet,
    Sixteenth
};
template <> inline constexpr std::size_t kOptionCount<LfoSync> = 11;

/// How unison voices are spaced in pitch.
enum class Spread { Classic, Even, Tight, Random };
template <> inline constexpr std::size_t kOptionCount<Spread> = 4;

/// The intervals that unison voices are stacked in.
enum class StackMode { Unison, Octave, WideOctaves, Fifth, Power, Major, Minor, Sus4, Minor7 };
template <> inline constexpr std::size_t kOptionCount<StackMode> = 9;

/// The order in which a Mono or Legato sequence walks through the held keys.
enum class SequencerKeys { Up, Down, UpDown, AsPlayed, Random, LastKey };
template <> inline constexpr std::size_t kOptionCount<SequencerKeys> = 6;

enum class ChorusType { Wide, June1, June2, JuneBoth, Jove4, Solana, Polyhex, CSharp80, SpaceD };
template <> inline constexpr std::size_t kOptionCount<ChorusType> = 9;

enum class DelayRouting { PingPong, Stereo, Mono };
template <> inline constexpr std::size_t kOptionCount<DelayRouting> = 3;

enum class DelayFilter { Soft, Lp12, Lp24, Hp12, Hp24, Band, Notch };
template <> inline constexpr std::size_t kOptionCount<DelayFilter> = 7;

enum class FilterLfo { Lfo1, Lfo2, Lfo3 };
template <> inline constexpr std::size_t kOptionCount<FilterLfo> = 3;

/// What LFO 2 and LFO 3 can move.
enum class LfoTarget {
    Off,
    Pitch,
    Osc2Pitch,
    Osc3Pitch,
    Cutoff,
    Resonance,
    FilterDrive,
    HiPass,
    PulseWidth,
    Detune,
    StackMix,
    Osc1Level,
    Osc2Level,
    Osc3Level,
    Sub,
    Noise,
    Volume,
    Pan,
    DistortDrive,
    PhaserMix,
    ChorusMix,
    DelayMix,
    ReverbMix,
    MorphTone,
    Lfo1Rate
};
template <> inline constexpr std::size_t kOptionCount<LfoTarget> = 25;

enum class SequencerMode { Sequence, Arpeggiator };
template <> inline constexpr std::size_t kOptionCount<SequencerMode> = 2;

enum class ArpOrder { Up, Down, UpDown, DownUp, Inward, Outward, AsPlayed, Random, Chord };
template <> inline constexpr std::size_t kOptionCount<ArpOrder> = 9;

enum class DriveType { Soft, Warm, Bite, Fuzz };
template <> inline constexpr std::size_t kOptionCount<DriveType> = 4;

enum class ModWheelTarget { Cutoff, Vibrato };
template <> inline constexpr std::size_t kOptionCount<ModWheelTarget> = 2;

} // namespace engine
