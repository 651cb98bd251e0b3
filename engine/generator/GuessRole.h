#pragma once

#include "engine/presets/Tags.h"

namespace engine {

class Instrument;

/// The role that Vary and Polish work towards: that of the factory sound with the same name, else what the voice mode
/// and the envelope suggest.
Category guessRole(const Instrument& instrument);

} // namespace engine
