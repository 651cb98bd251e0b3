// The step grid of a part's line: four words a bar, each a beat shared evenly by its steps.
#pragma once

#include "tools/pack-phrases/Song.h"

#include <string_view>

namespace phrases {

/// Something struck, with the holds that follow it.
struct Strike {
    int start = 0;
    int length = 0;
    std::vector<Pitch> pitches; ///< from the bottom up
    int stress = 0;             ///< 1 accented, -1 ghosted
    bool slidInto = false;
};

/// Reads bars such as "A--a ..G~a 1 -5" against the song's harmony. docs/adding-a-phrase.md lists the signs.
std::vector<Strike> readStrikes(std::string_view text, engine::ChopRole role, const Song& song);

} // namespace phrases
