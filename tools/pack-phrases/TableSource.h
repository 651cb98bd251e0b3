// Writes songs as the C++ source of engine::kChops.
#pragma once

#include "tools/pack-phrases/Song.h"

#include <span>

namespace phrases {

std::string tableSource(std::span<const Song> songs);

} // namespace phrases
