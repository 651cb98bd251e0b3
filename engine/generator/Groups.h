#pragma once

#include "engine/params/Param.h"

namespace engine {

/// The groups of parameters that belong together, and so pass from a parent sound to a new one as a whole.
enum class Part { Oscillators, Filter, Amplifier, Modulation, Effects, Sequencer, Morph, NeverCopied };

Part partOf(Param p);

} // namespace engine
