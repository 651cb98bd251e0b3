#pragma once

#include "engine/core/Sizes.h"

#include <array>

namespace engine {

using Chunk = std::array<float, kChunkSamples>;

/// Always a whole chunk long, so that vector code needs no tail. Samples past a short chunk's length mean nothing.
struct alignas(32) StereoChunk {
    Chunk left{};
    Chunk right{};
};

} // namespace engine
