#pragma once

#include "engine/dsp/Rng.h"
#include "engine/synth/OscSetting.h"

#include <optional>

namespace engine {

using UnisonStates = std::array<UnisonState, kOscillators>;

/// Gives every unison voice a new starting phase, chosen so that the note neither swells nor cancels as it begins.
/// With a `strike` (its hardness, 0.05..1) the fundamental is also lined up with the blow on the patch's Morph body.
void evenStart(UnisonStates& osc, const OscSettings& settings, const Patch& patch, float pitch,
               std::optional<float> strike, Rng& rng);

} // namespace engine
