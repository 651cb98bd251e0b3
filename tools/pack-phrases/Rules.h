// What a phrase has to be for the player to make music of it.
#pragma once

#include "tools/pack-phrases/Song.h"

#include <span>

namespace phrases {

/// Throws BadLine for a part the player would mangle, that leaves Flair no room, or that strays from the harmony.
/// The song holds the parts read before this one.
void checkPart(const Part& part, const Song& song);

/// Throws BadLine if one of the songs already has these notes, in this key or moved to another.
void checkIsNew(const Part& part, const Song& song, std::span<const Song> songs);

} // namespace phrases
