#pragma once

#include <array>

namespace engine {

/// Controls are evaluated once per chunk of at most this many samples and ramped inside it.
inline constexpr int kChunkSize = 16;
/// The most samples rendered in one go; notes change only between blocks.
inline constexpr int kBlockSize = 512;
inline constexpr int kChunksPerBlock = kBlockSize / kChunkSize;

using Chunk = std::array<float, kChunkSize>;

/// Always a whole chunk long, so that vector code needs no tail. Samples past a short chunk's length mean nothing.
struct alignas(32) StereoChunk {
    Chunk left{};
    Chunk right{};
};

} // namespace engine
