#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace host {

class Host;

/// Plays the keys from the top of the song, lets them go after three quarters of the time so that the
/// release is heard, and answers the interleaved stereo frames.
std::vector<float> renderChord(Host& host, std::span<const int> keys, double seconds);

/// What a render wrote, in one line: where, how long, at what rate and how loud at its peak.
std::string renderSummary(const std::filesystem::path& path, std::span<const float> frames, int sampleRate);

} // namespace host
