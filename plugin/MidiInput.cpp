#include "plugin/MidiInput.h"

#include "engine/sound/Instrument.h"

namespace plugin {
namespace {

constexpr int kModWheelCC = 1;
constexpr int kLastProgram = 127;

int directionBetween(int from, int to) {
    if (from == to) return 0;
    if (from == kLastProgram && to == 0) return +1;
    if (from == 0 && to == kLastProgram) return -1;
    return to > from ? +1 : -1;
}

/// The step that a preset button asks for as it goes down; 0 for any other message.
int presetButtonStep(const controls::State& mapping, int cc, float value) {
    if (value <= 0 || mapping.learnTarget >= 0) return 0;
    return cc == mapping.nextCC ? +1 : cc == mapping.previousCC ? -1 : 0;
}

} // namespace

void MidiInput::programChange(int program) {
    sound.pendingStep += directionBetween(lastProgram, program);
    lastProgram = program;
}

void MidiInput::controlChange(int cc, float value) {
    const controls::State& mapping = controls::state();
    if (const int step = presetButtonStep(mapping, cc, value); step != 0) {
        sound.pendingStep += step;
        return;
    }

    const bool mapKnobs = sound.mapKnobs;
    if (const auto param = controls::moved(sound, pickup, cc, value, mapKnobs)) automation.flag(*param);

    // Some controllers send the mod wheel's number from their first knob.
    const engine::ControllerLayout* layout = mapping.layout;
    if (cc == kModWheelCC && !(mapKnobs && layout && layout->at(cc))) sound.modWheel = value;
}

} // namespace plugin
