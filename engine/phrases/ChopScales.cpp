/*
 * Turns scale degrees into MIDI notes by adding up a tonic in the role's register, the note's
 * chromatic shift, the semitones of the chosen scale and the octave setting.
 */
#include "engine/phrases/ChopScales.h"

#include "engine/dsp/Math.h"
#include "engine/phrases/ChopPass.h"

namespace engine {
namespace {

ChopMood moodOf(ChopScale scale) {
    const bool major = scale == ChopScale::Major || scale == ChopScale::Mixolydian || scale == ChopScale::Lydian;
    return major ? ChopMood::Major : ChopMood::Minor;
}

int lowestTonic(ChopRole role) {
    constexpr int kA1 = 33, kA3 = 57, kE4 = 64;
    return role == ChopRole::Bass ? kA1 : role == ChopRole::Lead ? kE4 : kA3;
}

} // namespace

int degreeSemitones(ChopScale scale, int degree) {
    // Floored division handles negative degrees: in Minor, degree -1 takes the seventh step (10)
    // an octave lower, which gives -2.
    return kChopSteps[int(scale)][floorMod(degree, kDegreesPerOctave)] + 12 * floorDiv(degree, kDegreesPerOctave);
}

ChopScale chopScale(const ChopSettings& settings, ChopMood mood) {
    if (settings.scale >= 1 && settings.scale <= int(kChopScaleNames.size())) return ChopScale(settings.scale - 1);
    const ChopScale written = chopOf(settings).scale;
    if (mood == ChopMood::None || mood == moodOf(written)) return written;
    return mood == ChopMood::Minor ? ChopScale::Dorian : ChopScale::Mixolydian;
}

int chopTonic(ChopRole role, int key) {
    const int lowest = lowestTonic(role);
    // The result lies between lowest and lowest + 11: for a bass, key 9 gives 33 and key 8 gives
    // 44.
    return lowest + floorMod(key - lowest, 12);
}

int chopPitch(const ChopSettings& settings, const ChopNote& note, int key, ChopMood mood) {
    return chopTonic(chopOf(settings).role, key) + note.chromatic +
           degreeSemitones(chopScale(settings, mood), note.degree) + 12 * settings.octave;
}

} // namespace engine
