// The words that factory sounds are written in. A row is a name, a volume in dB, its tags, and any of the sections
// below in any order:
//
//     {"House Organ", 6.6, "House, Organ",
//         osc1("Drawn", level = .9, voices = 1), cycle("Organ"),
//         filter("Poly 12 LP", 6334, reso = .1), ampEnv(0, 420, .5, 70)},
//
// Numbers are in the parameter's own unit (a percentage is 0..1, an octave -2..2) and options go by the name that
// the editor shows. What a row leaves out keeps its default. The Shape macros, the bend range, Arp Hold and the
// mod wheel's target belong to the player and have no word here.
#pragma once

#include "engine/morph/Bodies.h"
#include "engine/presets/notation/Sound.h"

namespace engine::factory {

// Each key carries only its text, and the section that is called looks up the parameter. The same
// `mix` therefore sets Osc1Mix in osc1 and ReverbMix in reverb. Assigning to a key leaves it
// unchanged and returns an Argument that carries its name.
inline constexpr Key air{"air"}, amount{"amount"}, amountA{"amountA"}, amountB{"amountB"}, attack{"attack"},
    bassFocus{"bassFocus"}, body{"body"}, cutoff{"cutoff"}, damping{"damping"}, decay{"decay"}, depth{"depth"},
    detune{"detune"}, drift{"drift"}, drive{"drive"}, driveType{"driveType"}, env{"env"}, feedback{"feedback"},
    filterType{"filterType"}, fine{"fine"}, fitChord{"fitChord"}, freeTime{"freeTime"}, gain{"gain"}, gate{"gate"},
    glide{"glide"}, grain{"grain"}, hertz{"hertz"}, highCut{"highCut"}, highPass{"highPass"}, highSplit{"highSplit"},
    invert{"invert"}, keys{"keys"}, keyTrack{"keyTrack"}, knee{"knee"}, length{"length"}, level{"level"}, lfo{"lfo"},
    lowCut{"lowCut"}, lowSplit{"lowSplit"}, mix{"mix"}, mode{"mode"}, monoLows{"monoLows"}, noise{"noise"},
    octave{"octave"}, octaves{"octaves"}, order{"order"}, output{"output"}, pan{"pan"}, phaseLock{"phaseLock"},
    pitchEnv{"pitchEnv"}, pulse{"pulse"}, push{"push"}, q{"q"}, rate{"rate"}, ratio{"ratio"}, release{"release"},
    repeat{"repeat"}, reso{"reso"}, routing{"routing"}, semi{"semi"}, separation{"separation"}, size{"size"},
    smooth{"smooth"}, speed{"speed"}, spread{"spread"}, stack{"stack"}, strike{"strike"}, sub{"sub"},
    sustain{"sustain"}, swing{"swing"}, sync{"sync"}, targetA{"targetA"}, targetB{"targetB"}, threshold{"threshold"},
    time{"time"}, toFilter{"toFilter"}, tone{"tone"}, toPitch{"toPitch"}, toPulse{"toPulse"}, type{"type"},
    upward{"upward"}, velocity{"velocity"}, voices{"voices"}, wave{"wave"}, width{"width"};

// In each section the knobs of the first list may be given bare, in their order.
// clang-format off

// Sources
inline constexpr Section osc1(
    {{wave, Param::Osc1Wave}},
    {{octave, Param::Osc1Octave}, {level, Param::Osc1Level}, {voices, Param::Osc1Voices},
     {detune, Param::Osc1Detune}, {mix, Param::Osc1Mix}, {width, Param::Osc1Width}, {spread, Param::Osc1Spread},
     {stack, Param::Osc1Stack}, {separation, Param::Osc1Separation}, {pan, Param::Osc1Pan},
     {invert, Param::Osc1Invert}});
// Adds semitones, fine tuning and pulse width to the knobs of osc1. Its wave names come from the
// options of Osc2Wave, which need not be those of Osc1Wave.
inline constexpr Section osc2(
    {{wave, Param::Osc2Wave}},
    {{octave, Param::Osc2Octave}, {semi, Param::Osc2Semitones}, {fine, Param::Osc2Fine},
     {pulse, Param::Osc2PulseWidth}, {level, Param::Osc2Level}, {voices, Param::Osc2Voices},
     {detune, Param::Osc2Detune}, {mix, Param::Osc2Mix}, {width, Param::Osc2Width}, {spread, Param::Osc2Spread},
     {stack, Param::Osc2Stack}, {separation, Param::Osc2Separation}, {pan, Param::Osc2Pan},
     {invert, Param::Osc2Invert}});
// Takes the same keys as osc2, but Sound refuses "Drawn" here because cycle(...) reaches only
// oscillators 1 and 2. Its 15 knobs leave room for one more in a Section's array of 16.
inline constexpr Section osc3(
    {{wave, Param::Osc3Wave}},
    {{octave, Param::Osc3Octave}, {semi, Param::Osc3Semitones}, {fine, Param::Osc3Fine},
     {pulse, Param::Osc3PulseWidth}, {level, Param::Osc3Level}, {voices, Param::Osc3Voices},
     {detune, Param::Osc3Detune}, {mix, Param::Osc3Mix}, {width, Param::Osc3Width}, {spread, Param::Osc3Spread},
     {stack, Param::Osc3Stack}, {separation, Param::Osc3Separation}, {pan, Param::Osc3Pan},
     {invert, Param::Osc3Invert}});
// With an empty first list there is nothing to give bare: unison(.5) does not compile, while
// unison(drift = .5) names its knob.
inline constexpr Section unison(
    {},
    {{phaseLock, Param::UnisonPhaseLock}, {drift, Param::UnisonDrift}, {bassFocus, Param::UnisonBassFocus}});
// `drift` here sets Param::Drift and in unison it sets UnisonDrift, so a row may use both without
// setting a parameter twice.
inline constexpr Section voice(
    {{mode, Param::VoiceMode}},
    {{glide, Param::Glide}, {drift, Param::Drift}, {sub, Param::SubLevel}, {noise, Param::NoiseLevel},
     {pitchEnv, Param::EnvelopeToPitch}, {monoLows, Param::MonoLows}});

// Filter and envelopes
inline constexpr Section filter(
    {{type, Param::FilterType}, {cutoff, Param::FilterCutoff}},
    {{reso, Param::FilterResonance}, {env, Param::FilterEnvelope}, {drive, Param::FilterDrive},
     {driveType, Param::FilterDriveType}, {keyTrack, Param::FilterKeyTrack}, {velocity, Param::VelocityToFilter},
     {highPass, Param::HighPass}, {lfo, Param::FilterLfo}});
// Shares its four keys with ampEnv but sets the filter's own parameters, so the two envelopes can
// stand in one row.
inline constexpr Section filterEnv(
    {{attack, Param::FilterAttack}, {decay, Param::FilterDecay}, {sustain, Param::FilterSustain},
     {release, Param::FilterRelease}});
// ampEnv(0, 420, .5, 70) sets attack, decay, sustain and release in that order. ampEnv(0, 420,
// release = 70) leaves sustain at its default, and no bare value may follow the keyed one.
inline constexpr Section ampEnv(
    {{attack, Param::AmpAttack}, {decay, Param::AmpDecay}, {sustain, Param::AmpSustain},
     {release, Param::AmpRelease}});

// Modulation
inline constexpr Section lfo1(
    {{wave, Param::LfoWave}},
    {{rate, Param::LfoRate}, {sync, Param::LfoSync}, {toPitch, Param::LfoToPitch}, {toFilter, Param::LfoToFilter},
     {toPulse, Param::LfoToPulseWidth}});
// Each target is followed by its amount, so giving the second pair bare takes all the values
// before it. Rate and sync always need their keys.
inline constexpr Section lfo2(
    {{wave, Param::Lfo2Wave}, {targetA, Param::Lfo2TargetA}, {amountA, Param::Lfo2AmountA},
     {targetB, Param::Lfo2TargetB}, {amountB, Param::Lfo2AmountB}},
    {{rate, Param::Lfo2Rate}, {sync, Param::Lfo2Sync}});
// Mirrors lfo2 on parameters of its own; a change to the order of one list should be made in both,
// or the same bare values would mean different things.
inline constexpr Section lfo3(
    {{wave, Param::Lfo3Wave}, {targetA, Param::Lfo3TargetA}, {amountA, Param::Lfo3AmountA},
     {targetB, Param::Lfo3TargetB}, {amountB, Param::Lfo3AmountB}},
    {{rate, Param::Lfo3Rate}, {sync, Param::Lfo3Sync}});
// The last list sets Param::Sequencer to 1 before the arguments are read. Sound takes `sequenced`
// from that parameter, which is what lets a row have steps(...).
inline constexpr Section sequence(
    {{rate, Param::SequencerRate}},
    {{length, Param::SequencerLength}, {gate, Param::SequencerGate}, {swing, Param::SequencerSwing},
     {keys, Param::SequencerKeys}, {fitChord, Param::SequencerFitChord}},
    {Param::Sequencer});
// Switches on SequencerMode as well as Sequencer. Rate, length, gate, swing and chord fitting are
// the same parameters as in sequence, so a row takes one section or the other. The two switches
// also use up places in Settings, which holds 16.
inline constexpr Section arp(
    {{rate, Param::SequencerRate}, {order, Param::ArpOrder}},
    {{octaves, Param::ArpOctaves}, {repeat, Param::ArpRepeat}, {length, Param::SequencerLength},
     {gate, Param::SequencerGate}, {swing, Param::SequencerSwing}, {fitChord, Param::SequencerFitChord}},
    {Param::Sequencer, Param::SequencerMode});
// A mode other than Off needs an imprint(...) in the same row, and Off must come without one.
// These are the eight parameters that fitMorph sets.
inline constexpr Section morph(
    {{mode, Param::MorphMode}},
    {{amount, Param::MorphAmount}, {speed, Param::MorphSpeed}, {tone, Param::MorphToneShift},
     {smooth, Param::MorphSmooth}, {body, Param::MorphBody}, {strike, Param::MorphStrike},
     {grain, Param::MorphGrain}});

// Effects
inline constexpr Section distortion(
    {{type, Param::DistortionType}},
    {{mix, Param::DistortionMix}, {drive, Param::DistortionDrive}, {tone, Param::DistortionTone}});
inline constexpr Section phaser(
    {},
    {{mix, Param::PhaserMix}, {rate, Param::PhaserRate}, {depth, Param::PhaserDepth},
     {feedback, Param::PhaserFeedback}, {pan, Param::PhaserPan}});
inline constexpr Section chorus(
    {{type, Param::ChorusType}},
    {{mix, Param::ChorusMix}, {rate, Param::ChorusRate}, {depth, Param::ChorusDepth}});
// `cutoff` and `reso` here belong to the filter of the delay and do not touch those set by
// filter(...).
inline constexpr Section delay(
    {{time, Param::DelayTime}},
    {{mix, Param::DelayMix}, {feedback, Param::DelayFeedback}, {tone, Param::DelayTone},
     {freeTime, Param::DelayFreeTime}, {routing, Param::DelayRouting}, {filterType, Param::DelayFilter},
     {cutoff, Param::DelayFilterCutoff}, {reso, Param::DelayFilterResonance}});
inline constexpr Section reverb(
    {},
    {{mix, Param::ReverbMix}, {size, Param::ReverbSize}, {decay, Param::ReverbDecay},
     {damping, Param::ReverbDamping}, {air, Param::ReverbAir}});
// Holds what the bands share, including the two crossovers; compLow, compMid and compHigh set the
// bands themselves.
inline constexpr Section comp(
    {},
    {{mix, Param::CompMix}, {push, Param::CompPush}, {knee, Param::CompKnee}, {output, Param::CompOutput},
     {lowSplit, Param::CompLowCrossover}, {highSplit, Param::CompHighCrossover}});
// The three band sections have the same six keys, each on its own band's parameters, so a row may
// call all of them.
inline constexpr Section compLow(
    {},
    {{threshold, Param::CompLowThreshold}, {ratio, Param::CompLowRatio}, {attack, Param::CompLowAttack},
     {release, Param::CompLowRelease}, {upward, Param::CompLowUpward}, {gain, Param::CompLowGain}});
inline constexpr Section compMid(
    {},
    {{threshold, Param::CompMidThreshold}, {ratio, Param::CompMidRatio}, {attack, Param::CompMidAttack},
     {release, Param::CompMidRelease}, {upward, Param::CompMidUpward}, {gain, Param::CompMidGain}});
inline constexpr Section compHigh(
    {},
    {{threshold, Param::CompHighThreshold}, {ratio, Param::CompHighRatio}, {attack, Param::CompHighAttack},
     {release, Param::CompHighRelease}, {upward, Param::CompHighUpward}, {gain, Param::CompHighGain}});
// Only the two cuts are here. Shelves and bells have sections of their own, whose values can be
// given bare.
inline constexpr Section eq(
    {},
    {{lowCut, Param::EqLowCut}, {highCut, Param::EqHighCut}});
inline constexpr Section eqLow(
    {{hertz, Param::EqLowShelf}, {gain, Param::EqLowGain}});
// The third bare value, `q`, goes to EqBell1Width.
inline constexpr Section eqBell1(
    {{hertz, Param::EqBell1}, {gain, Param::EqBell1Gain}, {q, Param::EqBell1Width}});
inline constexpr Section eqBell2(
    {{hertz, Param::EqBell2}, {gain, Param::EqBell2Gain}, {q, Param::EqBell2Width}});
inline constexpr Section eqHigh(
    {{hertz, Param::EqHighShelf}, {gain, Param::EqHighGain}});

// clang-format on

/// presetWave 1..16, named for what their harmonics suggest.
inline constexpr std::array kCycleNames{"Drawbars", "Reed",   "Hollow", "Bell",    "Brass",   "Mallet",
                                        "Clarinet", "Glass",  "Oboe",   "Digital", "Octaves", "Tine",
                                        "Pulse",    "Mellow", "Nasal",  "Organ"};

/// The wave that oscillators 1 and 2 play when they are Drawn.
constexpr WaveNumber cycle(const char* name) {
    // placeOf counts from 0 and waves from 1, so "Drawbars" gives 1 and "Organ" 16. That keeps 0
    // free for a row without a wave. The order of the names must follow the numbers of presetWave.
    return {placeOf(name, kCycleNames) + 1};
}

/// The built-in source that Morph plays.
constexpr ImprintNumber imprint(const char* name) {
    // Also one more than the place in the list, as 0 means no imprint; loadPresetExtras takes the
    // 1 off again.
    return {placeOf(name, kBuiltInNames) + 1};
}

/// The sequencer's pattern, as parsePattern reads it.
constexpr Pattern steps(const char* text) {
    // Not checked here, because the step count can only be compared with the sequence's length
    // once the whole row is known. An empty text counts as no pattern.
    return {text};
}

/// The order of the effects: Distortion, Phaser, Chorus, Echo, Reverb, X for the compressor and Q for the equalizer.
constexpr Letters chain(const char* letters) {
    // Sound refuses unknown or repeated letters when it adds this piece; orderFromLetters reads
    // the text when the preset is loaded.
    return {letters};
}

} // namespace engine::factory
