#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Only the first five minutes of a file are read.
inline constexpr int kMaxAudioSeconds = 300;

/// Decodes a WAV or MP3 file to mono samples within -8..8 at the file's own rate.
/// Returns false, leaving `samples` and `rate` as they were, when the bytes are neither.
bool readAudio(std::span<const std::uint8_t> bytes, std::vector<float>& samples, double& rate);

/// The WAV half of `readAudio`, without the clamp: PCM of 8 to 32 bits or 32-bit float, plain or extensible.
bool readWav(std::span<const std::uint8_t> bytes, std::vector<float>& samples, double& rate);

} // namespace engine
