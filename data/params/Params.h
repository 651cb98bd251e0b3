/*
 * Describes the synthesizer's parameters as compile-time rows of name, short name, kind, range,
 * initial value and unit, with labels for the choices. The label lists come first, then four small
 * functions that build the recurring kinds of row, then the table that uses both; rows with a
 * range of their own are written out in full. A parameter is found by its position, so the rows
 * must keep the order of Param. Everything is inline or constexpr, so any number of source files
 * can include it.
 */
#pragma once

// The definition of kParams. It is a header so that factory sounds can be checked against it as they compile;
// include engine/params/ParamTable.h, not this.

#include "engine/params/Options.h"
#include "engine/params/Param.h"
#include "engine/params/ParamRow.h"

namespace engine {
namespace paramRows {

// Only oscillator 1 uses this list. Its four names give the range 0..3, and a fifth would make it
// 0..4. Because stored sounds hold normalised values, adding a name shifts the choices they
// already hold, and so does reordering the names.
inline constexpr const char* kSuperWaveNames[] = {"Super Saw", "Super Square", "Super Triangle", "Drawn"};
// Shared by the three oscillators. A choice holds the index and not the number on the label: "0"
// stands at index 2 and "-2" at index 0.
inline constexpr const char* kOctaveNames[] = {"-2", "-1", "0", "+1", "+2"};
// Oscillators 2 and 3 share this list, starting at Pulse and Saw. It belongs to OscWave, not to
// oscillator 1's SuperWave: "Drawn" is index 4 here and index 3 there.
inline constexpr const char* kOscWaveNames[] = {"Saw", "Pulse", "Triangle", "Sine", "Drawn"};
// Nineteen names, so the range is 0..18. The compiler checks their count but not their order, so a
// swapped pair would build and show the wrong name for a filter.
inline constexpr const char* kFilters[] = {"Poly 24 LP",   "Poly 12 LP",  "Poly BP",     "Poly 24 HP",   "Ladder 24 LP",
                                           "Ladder 12 LP", "Grit LP",     "Grit HP",     "State LP",     "State BP",
                                           "State Notch",  "Howl 12 LP",  "Regal 24 LP", "Silk 24 LP",   "Thick 24 LP",
                                           "Vowel Bass",   "Vowel Tenor", "Vowel Alto",  "Vowel Soprano"};
// One list for the wave of all three LFOs, which start at Sine.
inline constexpr const char* kLfoWaveNames[] = {"Sine", "Triangle", "Saw", "Square", "Random"};
// Eighteen names, so the range is 0..17. "Warm" and "Fuzz" also occur in kDriveTypes at other
// indices, so an index from one list means nothing in the other.
inline constexpr const char* kDist[] = {"Warm",      "Hard",        "Fold",    "Tube",    "Tape",     "Diode",
                                        "Overdrive", "Fuzz",        "Octave",  "Zigzag",  "Bitcrush", "Lo-fi",
                                        "Console",   "Transformer", "Exciter", "Rectify", "Bias",     "Squash"};
// T marks triplets and D dotted notes. At 120 beats a minute 1/8 D lasts 375 ms, which is also
// where Delay Free Time starts. The list does not run strictly by length: 1/4 T, at 333 ms,
// follows 1/8 D. "Free" is the last entry, at index 8.
inline constexpr const char* kTimes[] = {"1/16", "1/8 T", "1/8", "1/8 D", "1/4 T", "1/4", "1/4 D", "1/2", "Free"};
// A switch is a choice with the range 0..1, and every on/off parameter in the table shares these
// names. Sequencer Fit Chord and EQ start on, the others off.
inline constexpr const char* kSwitchNames[] = {"Off", "On"};
// These run from the longest step to the shortest, unlike kTimes: "1/16" is index 3 here and index
// 0 there. The two lists belong to different option types and cannot stand in for each other.
inline constexpr const char* kSequencerRateNames[] = {"1/4", "1/8", "1/8 T", "1/16", "1/16 T", "1/32"};
// "Off" is an ordinary option at index 0, so Morph needs no switch of its own. The range is 0..2.
inline constexpr const char* kMorphModeNames[] = {"Off", "Stab", "Loop"};
// Three names, so the range is 0..2. Sounds start at Poly.
inline constexpr const char* kVoiceModeNames[] = {"Poly", "Mono", "Legato"};
// Shared by the three LFOs, which start at Free and have a rate in Hz of their own. "Free" comes
// first here but last in kTimes, so a test for it must use the option type of its own list. Eleven
// names give the range 0..10.
inline constexpr const char* kLfoSyncNames[] = {"Free", "4 bars", "2 bars", "1 bar", "1/2", "1/4 D",
                                                "1/4",  "1/4 T",  "1/8",    "1/8 T", "1/16"};
// Shared by the three oscillators, which start at Classic. A change to this list therefore reaches
// three parameters at once.
inline constexpr const char* kSpreads[] = {"Classic", "Even", "Tight", "Random"};
// Nine names, so the range is 0..8. The three oscillators share them and start at Unison.
inline constexpr const char* kStacks[] = {"Unison", "Octave", "Wide octaves", "Fifth",  "Power",
                                          "Major",  "Minor",  "Sus 4",        "Minor 7"};
// This list belongs to Sequencer Keys; Arp Order has its own in kArpOrderNames. Some labels occur
// in both at different places: "As played" is index 3 here and 6 there, "Random" 4 and 7.
inline constexpr const char* kSequencerKeysNames[] = {"Up", "Down", "Up + down", "As played", "Random", "Last key"};
// Nine names, so the range is 0..8, and the initial type is Wide.
inline constexpr const char* kChorus[] = {"Wide",   "June I",  "June II",    "June I+II", "Jove 4",
                                          "Solana", "Polyhex", "C-sharp 80", "Space D"};
// The delay starts at Ping-pong. The range is 0..2.
inline constexpr const char* kRoutes[] = {"Ping-pong", "Stereo", "Mono"};
// The delay's own filter types, apart from the nineteen in kFilters. Its cutoff and resonance are
// separate parameters too, so the main filter's settings do not carry over.
inline constexpr const char* kEchoFilters[] = {"Soft", "LP 12", "LP 24", "HP 12", "HP 24", "Band", "Notch"};
// Used by the Filter LFO choice, which starts at LFO 1. The labels count from 1 but the indices
// from 0, so "LFO 3" is index 2.
inline constexpr const char* kFilterLfoNames[] = {"LFO 1", "LFO 2", "LFO 3"};
// Serves four parameters, targets A and B of LFO 2 and of LFO 3. Each target is paired with a
// bipolar amount that starts at 0, and the target itself starts at Off. LFO 1 has no target
// choice; it has fixed amounts for pitch, filter and pulse width instead. There are 25 names, so
// the range is 0..24.
inline constexpr const char* kLfoTargetNames[] = {
    "Off",       "Pitch",       "Osc 2 pitch", "Osc 3 pitch", "Cutoff",        "Resonance",   "Filter drive",
    "Hi-pass",   "Pulse width", "Detune",      "Stack mix",   "Osc 1 level",   "Osc 2 level", "Osc 3 level",
    "Sub",       "Noise",       "Volume",      "Pan",         "Distort drive", "Phaser mix",  "Chorus mix",
    "Delay mix", "Reverb mix",  "Morph tone",  "LFO 1 rate"};
// Separate from the Sequencer switch, which has its own row and starts off; this choice starts at
// Sequence.
inline constexpr const char* kSequencerModeNames[] = {"Sequence", "Arpeggiator"};
// Nine names, so the range is 0..8. "Down + up", "Inward", "Outward" and "Chord" have no
// counterpart in kSequencerKeysNames.
inline constexpr const char* kArpOrderNames[] = {"Up",      "Down",      "Up + down", "Down + up", "Inward",
                                                 "Outward", "As played", "Random",    "Chord"};
// Belongs to Filter Drive Type, not to Distortion Type: "Warm" is index 1 here and 0 in kDist.
inline constexpr const char* kDriveTypes[] = {"Soft", "Warm", "Bite", "Fuzz"};
// Two names, so the range is 0..1, starting at Cutoff.
inline constexpr const char* kModWheelTargetNames[] = {"Cutoff", "Vibrato"};

// The value is a fraction although the unit is "%", so an initial value of 35 would lie far
// outside the range and must be written 0.35f. Pulse widths and the sequencer's gate and swing
// carry the same unit but are Linear rows in whole percent, such as 5 to 95 for a pulse width.
constexpr ParamRow percent(const char* name, const char* shortName, float initial) {
    return {name, shortName, ParamKind::Percent, 0, 1, initial, "%"};
}

// Also a fraction, but with zero in the middle, so that an amount can work both ways: pans run
// from -1 to 1 and start at 0. Only Filter Envelope starts elsewhere, at 0.2.
constexpr ParamRow bipolar(const char* name, const char* shortName, float initial) {
    return {name, shortName, ParamKind::Bipolar, -1, 1, initial, "%"};
}

// Six rows share this range, the attack, decay and release of the filter and amp envelopes.
// Changing the 60000 would alter those times in every stored sound, because the sounds hold
// normalised values. Sustain is a level and so uses percent.
constexpr ParamRow envelopeTime(const char* name, const char* shortName, float initial) {
    return {name, shortName, ParamKind::EnvelopeTime, 0, 60000, initial, "ms"};
}

/// A choice among `options`, which name every option of the list, in its order.
template <class Option, std::size_t kNames>
constexpr ParamRow choice(const char* name, const char* shortName, const char* const (&options)[kNames],
                          Option initial) {
    // kNames is deduced from the list and kOptionCount from the option type, so a name added on
    // one side alone stops the build. The last index is one less than the count: the seven names
    // of kEchoFilters give the range 0..6.
    static_assert(kNames == kOptionCount<Option>, "every option of the list has a name here");
    return {name, shortName, ParamKind::Choice, 0, float(kNames - 1), float(initial), "", options};
}

/// In the order of Param. Stored sounds hold normalised values, so they only sound right with these very ranges.
inline constexpr ParamArray<ParamRow> kParams = {{{
    choice("Osc 1 Wave", "Wave", kSuperWaveNames, SuperWave::SuperSaw),
    choice("Osc 1 Octave", "Octave", kOctaveNames, Octave::Normal),
    percent("Osc 1 Detune", "Detune", 0.35f),
    percent("Osc 1 Mix", "Mix", 0.7f),
    percent("Osc 1 Width", "Width", 0.7f),
    percent("Osc 1 Level", "Level", 0.8f),
    choice("Osc 2 Wave", "Wave", kOscWaveNames, OscWave::Pulse),
    choice("Osc 2 Octave", "Octave", kOctaveNames, Octave::Normal),
    {"Osc 2 Semitones", "Semi", ParamKind::Linear, -12, 12, 0, "st"},
    {"Osc 2 Fine", "Fine", ParamKind::Linear, -50, 50, 0, "ct"},
    {"Osc 2 Pulse Width", "Pulse W", ParamKind::Linear, 5, 95, 50, "%"},
    percent("Osc 2 Level", "Level", 0),
    percent("Sub Level", "Sub", 0),
    percent("Noise Level", "Noise", 0),
    percent("Drift", "Drift", 0.2f),
    {"Glide", "Glide", ParamKind::Square, 0, 2000, 0, "ms"},
    choice("Filter Type", "Type", kFilters, FilterType::Poly24Lp),
    {"Filter Cutoff", "Cutoff", ParamKind::Logarithmic, 20, 20000, 6000, "Hz"},
    percent("Filter Resonance", "Reso", 0.15f),
    percent("Filter Drive", "Drive", 0.15f),
    bipolar("Filter Envelope", "Env", 0.2f),
    percent("Filter Key Track", "Key", 0.3f),
    {"High Pass", "Hi-pass", ParamKind::Logarithmic, 10, 2000, 10, "Hz"},
    envelopeTime("Filter Attack", "A", 1),
    envelopeTime("Filter Decay", "D", 500),
    percent("Filter Sustain", "S", 0.3f),
    envelopeTime("Filter Release", "R", 300),
    envelopeTime("Amp Attack", "A", 2),
    envelopeTime("Amp Decay", "D", 600),
    percent("Amp Sustain", "S", 0.85f),
    envelopeTime("Amp Release", "R", 250),
    choice("LFO Wave", "Wave", kLfoWaveNames, LfoWave::Sine),
    {"LFO Rate", "Rate", ParamKind::Logarithmic, 0.05f, 20, 5, "Hz"},
    {"LFO to Pitch", "Pitch", ParamKind::Square, 0, 1200, 0, "ct"},
    percent("LFO to Filter", "Filter", 0),
    percent("LFO to Pulse Width", "PWM", 0),
    choice("Distortion Type", "Type", kDist, DistortionType::Warm),
    percent("Distortion Drive", "Drive", 0.4f),
    percent("Distortion Mix", "Mix", 0),
    {"Phaser Rate", "Rate", ParamKind::Logarithmic, 0.02f, 8, 0.3f, "Hz"},
    percent("Phaser Depth", "Depth", 0.7f),
    percent("Phaser Feedback", "Feedbk", 0.4f),
    percent("Phaser Mix", "Mix", 0),
    {"Chorus Rate", "Rate", ParamKind::Logarithmic, 0.05f, 8, 0.5f, "Hz"},
    percent("Chorus Depth", "Depth", 0.5f),
    percent("Chorus Mix", "Mix", 0),
    choice("Delay Time", "Time", kTimes, DelayTime::EighthDotted),
    percent("Delay Feedback", "Feedbk", 0.4f),
    percent("Delay Tone", "Tone", 0.6f),
    percent("Delay Mix", "Mix", 0),
    percent("Reverb Size", "Size", 0.6f),
    {"Reverb Decay", "Decay", ParamKind::Logarithmic, 0.2f, 20, 2.5f, "s"},
    percent("Reverb Damping", "Damp", 0.4f),
    percent("Reverb Mix", "Mix", 0),
    choice("Sequencer", "Seq", kSwitchNames, Switch::Off),
    choice("Sequencer Rate", "Rate", kSequencerRateNames, SequencerRate::Sixteenth),
    {"Sequencer Length", "Length", ParamKind::Linear, 1, 16, 16, ""},
    {"Sequencer Gate", "Gate", ParamKind::Linear, 5, 100, 60, "%"},
    {"Sequencer Swing", "Swing", ParamKind::Linear, 0, 60, 0, "%"},
    {"Envelope to Pitch", "Pitch env", ParamKind::Linear, -24, 24, 0, "st"},
    choice("Morph Mode", "Mode", kMorphModeNames, MorphMode::Off),
    percent("Morph Amount", "Amount", 0.6f),
    {"Morph Speed", "Speed", ParamKind::Logarithmic, 0.1f, 4, 1, "x"},
    {"Morph Tone Shift", "Tone", ParamKind::Linear, -12, 12, 0, "st"},
    {"Morph Smooth", "Smooth", ParamKind::Logarithmic, 1, 400, 12, "ms"},
    {"Master Volume", "Volume", ParamKind::Linear, -36, 12, 0, "dB"},
    choice("Voice Mode", "Mode", kVoiceModeNames, VoiceMode::Poly),
    percent("Velocity to Filter", "Velocity", 0),
    choice("LFO Sync", "Sync", kLfoSyncNames, LfoSync::Free),
    choice("Mono Lows", "Mono low", kSwitchNames, Switch::Off),
    {"Pitch Bend Range", "Bend", ParamKind::Linear, 1, 24, 2, "st"},
    {"Osc 1 Voices", "Voices", ParamKind::Linear, 1, 16, 7, ""},
    choice("Osc 1 Spread", "Spread", kSpreads, Spread::Classic),
    choice("Osc 1 Stack", "Stack", kStacks, StackMode::Unison),
    {"Osc 2 Voices", "Voices", ParamKind::Linear, 1, 16, 1, ""},
    percent("Osc 2 Detune", "Detune", 0.35f),
    percent("Osc 2 Mix", "Mix", 0.7f),
    percent("Osc 2 Width", "Width", 0.7f),
    choice("Osc 2 Spread", "Spread", kSpreads, Spread::Classic),
    choice("Osc 2 Stack", "Stack", kStacks, StackMode::Unison),
    percent("Unison Phase Lock", "Phase lock", 0),
    percent("Unison Drift", "Voice drift", 0),
    percent("Unison Bass Focus", "Bass focus", 0),
    {"Comp Push", "Push", ParamKind::Linear, -12, 24, 0, "dB"},
    percent("Comp Mix", "Mix", 0),
    {"Comp Low Crossover", "Low split", ParamKind::Logarithmic, 20, 2000, 120, "Hz"},
    {"Comp High Crossover", "High split", ParamKind::Logarithmic, 200, 18000, 2500, "Hz"},
    {"Comp Knee", "Knee", ParamKind::Linear, 0, 24, 6, "dB"},
    {"Comp Output", "Output", ParamKind::Linear, -24, 24, 0, "dB"},
    {"Comp Low Threshold", "Thresh", ParamKind::Linear, -60, 0, -18, "dB"},
    {"Comp Low Ratio", "Ratio", ParamKind::Logarithmic, 1, 20, 4, ":1"},
    {"Comp Low Attack", "Attack", ParamKind::Logarithmic, 0.3f, 200, 20, "ms"},
    {"Comp Low Release", "Release", ParamKind::Logarithmic, 10, 2000, 200, "ms"},
    percent("Comp Low Upward", "Upward", 0),
    {"Comp Low Gain", "Gain", ParamKind::Linear, -24, 24, 0, "dB"},
    {"Comp Mid Threshold", "Thresh", ParamKind::Linear, -60, 0, -18, "dB"},
    {"Comp Mid Ratio", "Ratio", ParamKind::Logarithmic, 1, 20, 4, ":1"},
    {"Comp Mid Attack", "Attack", ParamKind::Logarithmic, 0.3f, 200, 10, "ms"},
    {"Comp Mid Release", "Release", ParamKind::Logarithmic, 10, 2000, 120, "ms"},
    percent("Comp Mid Upward", "Upward", 0),
    {"Comp Mid Gain", "Gain", ParamKind::Linear, -24, 24, 0, "dB"},
    {"Comp High Threshold", "Thresh", ParamKind::Linear, -60, 0, -18, "dB"},
    {"Comp High Ratio", "Ratio", ParamKind::Logarithmic, 1, 20, 4, ":1"},
    {"Comp High Attack", "Attack", ParamKind::Logarithmic, 0.3f, 200, 3, "ms"},
    {"Comp High Release", "Release", ParamKind::Logarithmic, 10, 2000, 80, "ms"},
    percent("Comp High Upward", "Upward", 0),
    {"Comp High Gain", "Gain", ParamKind::Linear, -24, 24, 0, "dB"},
    choice("Osc 3 Wave", "Wave", kOscWaveNames, OscWave::Saw),
    choice("Osc 3 Octave", "Octave", kOctaveNames, Octave::Normal),
    {"Osc 3 Semitones", "Semi", ParamKind::Linear, -12, 12, 0, "st"},
    {"Osc 3 Fine", "Fine", ParamKind::Linear, -50, 50, 0, "ct"},
    {"Osc 3 Pulse Width", "Pulse W", ParamKind::Linear, 5, 95, 50, "%"},
    percent("Osc 3 Level", "Level", 0),
    {"Osc 3 Voices", "Voices", ParamKind::Linear, 1, 16, 1, ""},
    percent("Osc 3 Detune", "Detune", 0.35f),
    percent("Osc 3 Mix", "Mix", 0.7f),
    percent("Osc 3 Width", "Width", 0.7f),
    choice("Osc 3 Spread", "Spread", kSpreads, Spread::Classic),
    choice("Osc 3 Stack", "Stack", kStacks, StackMode::Unison),
    percent("Osc 1 Separation", "Separate", 0),
    percent("Osc 2 Separation", "Separate", 0),
    percent("Osc 3 Separation", "Separate", 0),
    bipolar("Osc 1 Pan", "Pan", 0),
    bipolar("Osc 2 Pan", "Pan", 0),
    bipolar("Osc 3 Pan", "Pan", 0),
    choice("Sequencer Keys", "Keys", kSequencerKeysNames, SequencerKeys::Up),
    choice("Sequencer Fit Chord", "Fit chord", kSwitchNames, Switch::On),
    percent("Distortion Tone", "Tone", 1),
    choice("Chorus Type", "Type", kChorus, ChorusType::Wide),
    {"Delay Free Time", "Free time", ParamKind::Logarithmic, 1, 4000, 375, "ms"},
    choice("Delay Routing", "Routing", kRoutes, DelayRouting::PingPong),
    choice("Delay Filter", "Filter", kEchoFilters, DelayFilter::Soft),
    {"Delay Filter Cutoff", "Cutoff", ParamKind::Logarithmic, 20, 20000, 2000, "Hz"},
    percent("Delay Filter Resonance", "Reso", 0.2f),
    percent("Reverb Air", "Air", 0),
    percent("Morph Body", "Body", 0.5f),
    percent("Morph Strike", "Strike", 0.5f),
    percent("Morph Grain", "Grain", 0.3f),
    bipolar("Phaser Pan", "Pan", 0),
    choice("Osc 1 Invert", "Invert", kSwitchNames, Switch::Off),
    choice("Osc 2 Invert", "Invert", kSwitchNames, Switch::Off),
    choice("Osc 3 Invert", "Invert", kSwitchNames, Switch::Off),
    choice("Filter LFO", "LFO", kFilterLfoNames, FilterLfo::Lfo1),
    choice("LFO 2 Wave", "Wave", kLfoWaveNames, LfoWave::Sine),
    choice("LFO 2 Sync", "Sync", kLfoSyncNames, LfoSync::Free),
    {"LFO 2 Rate", "Rate", ParamKind::Logarithmic, 0.05f, 20, 0.5f, "Hz"},
    choice("LFO 2 Target A", "Target", kLfoTargetNames, LfoTarget::Off),
    bipolar("LFO 2 Amount A", "Amount", 0),
    choice("LFO 2 Target B", "Target", kLfoTargetNames, LfoTarget::Off),
    bipolar("LFO 2 Amount B", "Amount", 0),
    choice("LFO 3 Wave", "Wave", kLfoWaveNames, LfoWave::Sine),
    choice("LFO 3 Sync", "Sync", kLfoSyncNames, LfoSync::Free),
    {"LFO 3 Rate", "Rate", ParamKind::Logarithmic, 0.05f, 20, 3, "Hz"},
    choice("LFO 3 Target A", "Target", kLfoTargetNames, LfoTarget::Off),
    bipolar("LFO 3 Amount A", "Amount", 0),
    choice("LFO 3 Target B", "Target", kLfoTargetNames, LfoTarget::Off),
    bipolar("LFO 3 Amount B", "Amount", 0),
    choice("EQ", "EQ", kSwitchNames, Switch::On),
    {"EQ Low Cut", "Low cut", ParamKind::Logarithmic, 10, 1000, 10, "Hz"},
    {"EQ Low Shelf", "Low", ParamKind::Logarithmic, 30, 1000, 150, "Hz"},
    {"EQ Low Gain", "Gain", ParamKind::Linear, -18, 18, 0, "dB"},
    {"EQ Bell 1", "Bell 1", ParamKind::Logarithmic, 30, 18000, 400, "Hz"},
    {"EQ Bell 1 Gain", "Gain", ParamKind::Linear, -18, 18, 0, "dB"},
    {"EQ Bell 1 Width", "Q", ParamKind::Logarithmic, 0.3f, 12, 1, ""},
    {"EQ Bell 2", "Bell 2", ParamKind::Logarithmic, 30, 18000, 3000, "Hz"},
    {"EQ Bell 2 Gain", "Gain", ParamKind::Linear, -18, 18, 0, "dB"},
    {"EQ Bell 2 Width", "Q", ParamKind::Logarithmic, 0.3f, 12, 1, ""},
    {"EQ High Shelf", "High", ParamKind::Logarithmic, 1000, 18000, 8000, "Hz"},
    {"EQ High Gain", "Gain", ParamKind::Linear, -18, 18, 0, "dB"},
    {"EQ High Cut", "High cut", ParamKind::Logarithmic, 500, 20000, 20000, "Hz"},
    bipolar("Shape Tone", "Tone", 0),
    bipolar("Shape Weight", "Weight", 0),
    bipolar("Shape Attack", "Attack", 0),
    bipolar("Shape Length", "Length", 0),
    bipolar("Shape Width", "Width", 0),
    bipolar("Shape Motion", "Motion", 0),
    bipolar("Shape Grit", "Grit", 0),
    bipolar("Shape Space", "Space", 0),
    choice("Sequencer Mode", "Mode", kSequencerModeNames, SequencerMode::Sequence),
    choice("Arp Order", "Order", kArpOrderNames, ArpOrder::Up),
    {"Arp Octaves", "Octaves", ParamKind::Linear, 1, 4, 1, ""},
    {"Arp Repeat", "Repeat", ParamKind::Linear, 1, 4, 1, ""},
    choice("Arp Hold", "Hold", kSwitchNames, Switch::Off),
    choice("Filter Drive Type", "Drive type", kDriveTypes, DriveType::Soft),
    choice("Mod Wheel Target", "Mod wheel", kModWheelTargetNames, ModWheelTarget::Cutoff),
}}};

} // namespace paramRows

using paramRows::kParams;

// The option lists that the engine and the editor name as well.
using paramRows::kChorus;
using paramRows::kDist;
using paramRows::kDriveTypes;
using paramRows::kEchoFilters;
using paramRows::kFilters;
using paramRows::kRoutes;
using paramRows::kSpreads;
using paramRows::kStacks;
using paramRows::kTimes;

} // namespace engine
