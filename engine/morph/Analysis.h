#pragma once

#include "engine/morph/Imprint.h"

#include <span>
#include <string_view>

namespace engine {

/// Turns a mono recording into an imprint of at most 12 seconds with a calibrated body. Samples that are not
/// finite count as 0. Returns false, leaving `out` as it was, when the recording is silent or too short.
bool analyse(std::span<const float> samples, double rate, std::string_view name, Imprint& out);

/// Finds what rings in a recording. The model is not calibrated, and has no modes when nothing was found.
/// `heldTone` takes the whole recording as one sustained note; a `fundamental` above 0 replaces the one found.
BodyModel analyseBody(std::span<const float> samples, double rate, bool heldTone = false, double fundamental = 0);

} // namespace engine
