/*
 * Renders a chord through the host into one buffer, block by block, and sums up a finished render
 * as a line of text.
 */
#include "host/Offline.h"

#include "host/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

constexpr std::size_t kBlockFrames = 512;

void renderInBlocks(Host& host, std::span<float> frames) {
    while (!frames.empty()) {
        // Sizes count floats, two to a frame; the last block may be shorter.
        const std::size_t size = std::min(frames.size(), 2 * kBlockFrames);
        host.render(frames.first(size));
        frames = frames.subspan(size);
    }
}

} // namespace

std::vector<float> renderChord(Host& host, std::span<const int> keys, double seconds) {
    const auto length = std::size_t(std::llround(seconds * host.sampleRate()));
    // Two seconds at 44100 Hz make 88200 frames: 66150 with the keys held and 22050 for the
    // release.
    const std::size_t held = length * 3 / 4;
    std::vector<float> frames(2 * length);

    // The rewind happens in the first render and releases only the piano roll's voices, so the
    // keys pressed below keep sounding.
    host.setPlaying(true);
    for (const int key : keys) host.noteOn(key);
    renderInBlocks(host, std::span(frames).first(2 * held));
    for (const int key : keys) host.noteOff(key);
    renderInBlocks(host, std::span(frames).subspan(2 * held));
    host.setPlaying(false);
    return frames;
}

std::string renderSummary(const std::filesystem::path& path, std::span<const float> frames, int sampleRate) {
    float peak = 0;
    std::size_t broken = 0; // samples that are no number at all, which the peak leaves out
    for (const float sample : frames) {
        if (std::isfinite(sample))
            peak = std::max(peak, std::abs(sample));
        else
            ++broken;
    }
    char loudness[48] = "silent";
    // A peak of 0.5 reads as -6.0 dBFS. Zero has no logarithm, so it keeps the word "silent".
    if (peak > 0) std::snprintf(loudness, sizeof loudness, "peak %.3f (%.1f dBFS)", peak, 20 * std::log10(peak));
    const double seconds = double(frames.size()) / (2.0 * sampleRate); // two samples a frame
    char line[160];
    std::snprintf(line, sizeof line, ": %.2f s of stereo at %d Hz, %s", seconds, sampleRate, loudness);
    std::string summary = "Wrote " + std::filesystem::absolute(path).lexically_normal().string() + line;
    if (broken > 0) summary += ", and " + std::to_string(broken) + " samples that are not finite";
    return summary;
}

} // namespace host
