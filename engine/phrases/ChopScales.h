#pragma once

// How a phrase's scale degrees become notes. The player, the exports and the editor's picture all ask here.

#include "engine/phrases/Chop.h"

namespace engine {

inline constexpr int kDegreesPerOctave = 7;

inline constexpr std::array kChopScaleNames{"Minor",      "Major",  "Dorian",         "Phrygian",
                                            "Mixolydian", "Lydian", "Harmonic minor", "Melodic minor"};

/// By ChopScale, the semitones of each degree above the tonic.
inline constexpr std::int8_t kChopSteps[8][kDegreesPerOctave] = {
    {0, 2, 3, 5, 7, 8, 10}, {0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 9, 10}, {0, 1, 3, 5, 7, 8, 10},
    {0, 2, 4, 5, 7, 9, 10}, {0, 2, 4, 6, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 11}, {0, 2, 3, 5, 7, 9, 11},
};

/// What the third of a held chord says.
enum class ChopMood { None = -1, Major, Minor };

/// The key when neither the settings nor a held key name one: A.
inline constexpr int kDefaultChopKey = 9;

/// Semitones above the tonic; any degree, also a negative one.
int degreeSemitones(ChopScale scale, int degree);

/// The scale that the settings choose. Left as written, it bends to Dorian or Mixolydian under a chord of the other
/// mood.
ChopScale chopScale(const ChopSettings& settings, ChopMood mood);

/// The MIDI note of degree 0, in the register of the role. Key 0 is C.
int chopTonic(ChopRole role, int key);

/// The MIDI note that a note of the settings' phrase has in a key and a mood, not yet limited to any range.
int chopPitch(const ChopSettings& settings, const ChopNote& note, int key, ChopMood mood);

} // namespace engine
