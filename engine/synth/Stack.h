#pragma once

#include "engine/params/Options.h"

#include <array>

namespace engine {

inline constexpr int kUnisonVoices = 16;

template <class T> using PerUnisonVoice = std::array<T, kUnisonVoices>;

/// The widest relative detune of a unison voice, at a detune amount of 1.
inline constexpr float kWidestDetune = 0.11f;

/// Where an oscillator's unison voices sit in pitch and in the stereo field. Voices from `count` up are silent.
struct Stack {
    int count = 0;
    bool random = false;               ///< each note draws its own offsets in place of `detune`
    PerUnisonVoice<float> semitones{}; ///< the chord tone
    PerUnisonVoice<float> ratio{};     ///< the chord tone as a frequency ratio
    PerUnisonVoice<float> detune{};    ///< relative frequency offset at a detune amount of 1
    PerUnisonVoice<float> levelLeft{};
    PerUnisonVoice<float> levelRight{};
};

struct StackChord {
    int count;
    std::array<int, 4> tones; ///< semitones
};

/// By option of an oscillator's Stack parameter.
inline constexpr auto kChords = std::to_array<StackChord>({
    {1, {0}},           // Unison
    {2, {0, 12}},       // Octave
    {3, {0, 12, -12}},  // Wide octaves
    {2, {0, 7}},        // Fifth
    {3, {0, 7, 12}},    // Power
    {3, {0, 4, 7}},     // Major
    {3, {0, 3, 7}},     // Minor
    {3, {0, 5, 7}},     // Sus 4
    {4, {0, 3, 7, 10}}, // Minor 7
});
static_assert(kChords.size() == kOptionCount<StackMode>);

/// Lays out 1 to 16 voices over the tones of `kChords[chord]`. `mix` (0..1) moves level from the centre to the side
/// voices and `width` (0..1) spreads them; with `normalise` their power adds up to `level` squared whatever the mix.
void layoutStack(Stack& stack, int voices, Spread spread, int chord, float mix, float width, float level,
                 bool normalise);

} // namespace engine
