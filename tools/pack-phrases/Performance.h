// From written strikes to played notes: how hard and how long.
#pragma once

#include "tools/pack-phrases/Steps.h"

namespace phrases {

/// The directions that may follow a part's name.
struct Manner {
    bool ring = false;  ///< notes sound three times their written length, as under a pedal lifted at each chord
    bool swell = false; ///< grows louder from the first bar to the last
};

std::vector<Note> perform(const std::vector<Strike>& strikes, engine::ChopRole role, Manner manner, const Song& song);

} // namespace phrases
