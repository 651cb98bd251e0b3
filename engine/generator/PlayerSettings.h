#pragma once

#include "engine/synth/SynthControls.h"

namespace engine {

/// The two parameters that belong to the player's hands rather than to a sound, kept across the making of a new one.
class PlayerSettings {
public:
    explicit PlayerSettings(const SynthControls& from)
        : bendRange(from.value(Param::PitchBendRange)), wheelTarget(from.value(Param::ModWheelTarget)) {}

    void restore(SynthControls& to) const {
        to.setValue(Param::PitchBendRange, bendRange);
        to.setValue(Param::ModWheelTarget, wheelTarget);
    }

private:
    float bendRange;
    float wheelTarget;
};

} // namespace engine
