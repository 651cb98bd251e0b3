#pragma once

// The options of the choice parameters. Stored sounds hold an option's number, so the orders are fixed.

namespace engine {

/// Oscillator 1.
enum class SuperWave { SuperSaw, SuperSquare, SuperTriangle, Drawn };

enum class Octave { Down2, Down1, Normal, Up1, Up2 };

/// Oscillators 2 and 3.
enum class OscWave { Saw, Pulse, Triangle, Sine, Drawn };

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

enum class LfoWave { Sine, Triangle, Saw, Square, Random };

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

enum class Switch { Off, On };

enum class SequencerRate { Quarter, Eighth, EighthTriplet, Sixteenth, SixteenthTriplet, ThirtySecond };

enum class MorphMode { Off, Stab, Loop };

enum class VoiceMode { Poly, Mono, Legato };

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

/// How unison voices are spaced in pitch.
enum class Spread { Classic, Even, Tight, Random };

/// The intervals that unison voices are stacked in.
enum class StackMode { Unison, Octave, WideOctaves, Fifth, Power, Major, Minor, Sus4, Minor7 };

/// The order in which a Mono or Legato sequence walks through the held keys.
enum class SequencerKeys { Up, Down, UpDown, AsPlayed, Random, LastKey };

enum class ChorusType { Wide, June1, June2, JuneBoth, Jove4, Solana, Polyhex, CSharp80, SpaceD };

enum class DelayRouting { PingPong, Stereo, Mono };

enum class DelayFilter { Soft, Lp12, Lp24, Hp12, Hp24, Band, Notch };

enum class FilterLfo { Lfo1, Lfo2, Lfo3 };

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

enum class SequencerMode { Sequence, Arpeggiator };

enum class ArpOrder { Up, Down, UpDown, DownUp, Inward, Outward, AsPlayed, Random, Chord };

enum class DriveType { Soft, Warm, Bite, Fuzz };

enum class ModWheelTarget { Cutoff, Vibrato };

} // namespace engine
