#pragma once

#include <span>
#include <vector>

namespace host {

class Host;

/// Plays the keys from the top of the song, lets them go after three quarters of the time so that the
/// release is heard, and answers the interleaved stereo frames.
std::vector<float> renderChord(Host& host, std::span<const int> keys, double seconds);

} // namespace host
