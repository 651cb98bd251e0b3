#pragma once

// What a sound of each role should measure, how far a sound is from that, and the corrections that bring it closer.

#include "engine/generator/Listen.h"

namespace engine {

/// By Category, the loudness to aim for in dB.
inline constexpr std::array<float, kCategories.size()> kLoudness{-15.5f, -16.5f, -14.5f, -17, -16.5f, -16.5f, -16.5f};

/// By Category, for played and for sequenced sounds, the K-weighted loudness in LUFS (Heard::weighted) of a typical
/// sound at kLoudness. The two meters read a sound alike when its spectrum and its course in time suit its role.
///
/// A role has one loudness, but the K-weighted meter integrates the whole passage, and the two passages differ: a
/// played sound is struck once and left to fade for 0.9 to 2.6 s (4 s for effects), a sequence strikes again on
/// every step for 2.2 s. Two sounds whose loudest half second is alike therefore read apart by this meter by how
/// much of the passage follows the strike, not by how loud a listener finds them: a plucked chord read over its own
/// passage, a pluck sequence over its bar, stand about 1.8 dB apart, their middle halves not overlapping, and a
/// single target would send a quarter of the plucks off it for that alone. A target each keeps the meter's word to
/// what the sound does within its kind of passage.
inline constexpr float kWeightedLoudness[kCategories.size()][2] = {
    {-13.2f, -13.9f}, // Bass
    {-15, -16.1f},    // Synth
    {-12.7f, -13.6f}, // Lead
    {-16.1f, -16.1f}, // Pad
    {-17.4f, -15.7f}, // Plucks
    {-17.9f, -15.6f}, // FX & Risers
    {-15.6f, -15.6f}, // Voices
};

/// By Category, the highest level each band should have, in dB.
inline constexpr float kCeiling[kCategories.size()][kHeardBands] = {
    {0, -4, -5, -9, -13, -18, -24.5f, -33, -46},        // Bass
    {-22, -12, -3, -3, -4, -7, -11.5f, -17.5f, -26},    // Synth
    {-26, -18, -3, -3, -4, -6.5f, -10.5f, -15.5f, -24}, // Lead
    {-28, -13, -3, -3, -4, -9, -14, -21, -31},          // Pad
    {-26, -17, -2.5f, -3, -4, -7, -11.5f, -17.5f, -26}, // Plucks
    {-22, -12, -4, -3, -3, -5, -8, -12, -18},           // FX & Risers
    {-28, -13, -3, -3, -4, -8, -12, -19, -29},          // Voices
};

/// Levelling never takes the peak above this.
inline constexpr float kPeakLimit = 1.1f;

/// How far the sound is from the role's targets: 0 is perfect, under a half is good, and 999 is silent or broken.
float trouble(const Instrument& instrument, const Heard& heard, Category role);

/// The gain in dB that brings a sound to the role's loudness, as far as its peak allows.
float levellingGain(const Heard& heard, Category role);

/// The same by the K-weighted meter, for a played or a sequenced sound.
float weightedLevellingGain(const Heard& heard, Category role, bool sequenced);

/// Sets the master volume for the role's loudness, and answers what was heard last.
Heard level(Instrument& instrument, Category role);

/// Makes wide lows mono and levels the sound. When full, it first sets the equalizer anew to cut what is too loud.
Heard polish(Instrument& instrument, Category role, bool full);

} // namespace engine
