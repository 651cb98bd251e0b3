/*
 * Writes a cycle as a WAV file and reads one back. The file carries the cycle twice, as its own
 * 512 points and stretched to 2048 samples for other programs. Reading looks for the points first
 * and otherwise decodes the audio and searches it for a cycle.
 */
#include "engine/waves/WaveFile.h"

#include "engine/bytes/ByteReader.h"
#include "engine/bytes/ByteWriter.h"
#include "engine/morph/AudioFile.h"
#include "engine/sound/WaveSamples.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t kFileRate = 44100;
constexpr std::size_t kStretch = 4;
constexpr std::string_view kExactChunk = "vnox";

using StretchedPoints = std::array<std::int16_t, kCycleLength * kStretch>;

// Clamping comes first, since a value beyond the 16-bit range would not survive the cast.
std::int16_t quantised(double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * kWaveFullScale));
}

/// The points stand in the middle of their steps, so sample 0 lies between the last and the first.
StretchedPoints stretched(const Cycle& cycle) {
    StretchedPoints samples{};
    for (std::size_t k = 0; k < samples.size(); ++k) {
        // Sample 0 reads place 511.5, half of point 511 and half of point 0; sample 2 reads 512,
        // exactly point 0.
        const double place = static_cast<double>(k) / kStretch + kCycleLength - 0.5;
        const auto below = static_cast<std::size_t>(place);
        const double along = place - static_cast<double>(below);
        samples[k] = quantised(cycle[below % cycle.size()] * (1 - along) + cycle[(below + 1) % cycle.size()] * along);
    }
    return samples;
}

// No pad byte is written, so a body must have an even size, as RIFF aligns chunks to two bytes.
template <class Body> void putChunk(ByteWriter& out, std::string_view id, const Body& body) {
    out.putChars(id);
    out.put<std::uint32_t>(sizeof body);
    out.put<Body>(body);
}

std::optional<Cycle> exactCycle(ByteSpan file) {
    ByteReader in(file);
    // The eight bytes are the file size and the form type, neither of which is checked.
    if (!in.expect("RIFF") || !in.take(8)) return {};
    while (const auto id = in.take(4)) {
        std::uint32_t size = 0;
        if (!in.get(size)) break;
        if (WaveSamples points{}; asText(*id) == kExactChunk && size == sizeof points && in.get(points))
            return toCycle(points);
        // Chunks of odd size are followed by a pad byte that their size does not count.
        if (!in.take(std::size_t{size} + size % 2)) break;
    }
    return {};
}

} // namespace

Bytes waveToWav(const Cycle& cycle) {
    struct Format {
        std::uint16_t integerPcm = 1, channels = 1;
        std::uint32_t rate = kFileRate, bytesPerSecond = 2 * kFileRate;
        std::uint16_t bytesPerFrame = 2, bitsPerSample = 16;
    };
    constexpr std::size_t kChunkHeader = 8;

    Bytes file;
    ByteWriter out(file);
    out.putChars("RIFF");
    // The RIFF size leaves out its own eight-byte header: 4 bytes for "WAVE", then three chunk
    // headers and their bodies.
    out.put<std::uint32_t>(4 + 3 * kChunkHeader + sizeof(Format) + sizeof(WaveSamples) + sizeof(StretchedPoints));
    out.putChars("WAVE");
    putChunk(out, "fmt ", Format{});
    putChunk(out, kExactChunk, toSamples(cycle));
    putChunk(out, "data", stretched(cycle));
    return file;
}

std::optional<Cycle> waveFromFile(ByteSpan file) {
    // The search would resample and normalise the cycle, so the stored points take precedence.
    if (const auto exact = exactCycle(file)) return exact;
    std::vector<float> samples;
    double rate = kFileRate;
    Cycle cycle{};
    if (!readAudio(file, samples, rate) || !waveFromAudio(samples, rate, cycle)) return {};
    return cycle;
}

} // namespace engine
