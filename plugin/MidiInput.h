#pragma once

#include "controls/Controls.h"
#include "plugin/Automation.h"

namespace plugin {

/// What controllers and program changes do. It runs on the host's MIDI thread and touches only atomics.
class MidiInput {
public:
    MidiInput(engine::Instrument& instrument, Automation& reports) : sound(instrument), automation(reports) {}

    /// Program numbers do not name sounds: each change is one step in the direction the number moved.
    void programChange(int program);

    /// `value` is 0..1.
    void controlChange(int cc, float value);

private:
    engine::Instrument& sound;
    Automation& automation;
    engine::KnobPickup pickup;
    int lastProgram = 0;
};

} // namespace plugin
