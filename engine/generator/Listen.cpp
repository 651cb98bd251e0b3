#include "engine/generator/Listen.h"

#include "engine/sound/Instrument.h"

#include <vector>

namespace engine {
namespace {

constexpr int kBlock = 256;
constexpr double kPassageTempo = 124;
constexpr float kC2 = 3600, kC4 = 6000, kEFlat4 = 6300, kG4 = 6700, kC5 = 7200;
constexpr float kSoloGain = 0.7f, kChordGain = 0.45f;

int wholeBlocks(int samples) {
    return samples / kBlock * kBlock;
}

/// Long enough for a bar of a sequence, for a riser, or for the attack to end.
int passageLength(const Instrument& instrument, Category role) {
    if (instrument.isOn(Param::Sequencer)) return 105472;
    if (role == Category::Fx) return 4 * kListenRate;
    const float seconds = 0.9f + 0.0015f * instrument.real(Param::AmpAttack);
    return wholeBlocks(int(std::min(seconds, 2.6f) * kListenRate));
}

int press(Instrument& instrument, float pitch, float gain) {
    return instrument.noteOn({.pitch = pitch, .gainLeft = gain, .gainRight = gain, .velocity = 0.78f});
}

/// One note, or a minor chord for the roles that play chords. Answers the slot of the last key.
int startPassage(Instrument& instrument, Category role) {
    if (role == Category::Bass) return press(instrument, kC2, kSoloGain);
    if (role == Category::Lead || role == Category::Fx) return press(instrument, kC4, kSoloGain);
    press(instrument, kC4, kChordGain);
    press(instrument, kEFlat4, kChordGain);
    return press(instrument, kG4, kChordGain);
}

} // namespace

Heard listen(Instrument& instrument, Category role) {
    instrument.setMulticore(false);
    instrument.setSampleRate(kListenRate);
    instrument.tempo = kPassageTempo;

    const int length = passageLength(instrument, role);
    std::vector<float> left(length), right(length);
    const int slot = startPassage(instrument, role);
    for (int at = 0; at < length; at += kBlock) {
        if (role == Category::Lead && at == wholeBlocks(length / 2)) {
            instrument.noteOff(slot);
            press(instrument, kC5, kSoloGain);
        }
        instrument.render(&left[at], &right[at], kBlock);
    }
    return measure(left, right);
}

} // namespace engine
