#pragma once

#include "tools/make-bodies/Recipe.h"

namespace bodies {

inline constexpr double kTakeRate = 44100;

/// One note as a microphone would have heard it. It does not end: a sustained one is still held when time is up.
std::vector<float> renderTake(const Struck& recipe, double pitch, double seconds, engine::Rng& rng);
std::vector<float> renderTake(const Sustained& recipe, double seconds, engine::Rng& rng);

} // namespace bodies
