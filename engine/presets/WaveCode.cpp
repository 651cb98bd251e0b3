/*
 * Stores an optional drawn wave as one code byte, followed by sample residuals only when the code
 * is 255. Writer and reader share `predicted`, so both must see the same earlier samples for the
 * residuals to add up again.
 */
#include "engine/presets/WaveCode.h"

#include "engine/sound/WaveSamples.h"
#include "engine/synth/WaveSlot.h"

#include <utility>

namespace engine::pf {
namespace {

constexpr std::uint8_t kNotDrawn = 0;
constexpr std::uint8_t kLastFactoryWave = 16;
constexpr std::uint8_t kSamplesFollow = 255;
constexpr std::uint8_t kMoreFollows = 0x80;

// The samples 100 and 110 predict 120, so a third sample of 123 is stored as 3.
std::int64_t predicted(const WaveSamples& samples, int k) {
    return k == 0 ? 0 : k == 1 ? samples[0] : 2 * samples[k - 1] - samples[k - 2];
}

// Compares 16-bit samples, so a cycle that rounds to a factory wave's samples is read back as that
// factory wave.
std::uint8_t codeOf(const WaveSamples& samples) {
    for (std::uint8_t wave = 1; wave <= kLastFactoryWave; ++wave)
        if (toSamples(presetWave(wave)) == samples) return wave;
    return kSamplesFollow;
}

bool readSamples(ByteReader& in, WaveSamples& samples) {
    for (int k = 0; k < kCycleLength; ++k) {
        std::int32_t residual = 0;
        if (!getVar(in, residual)) return false;
        // Summed in 64 bits, since a damaged residual can be near the limits of 32 bits and must
        // not overflow before the range check.
        const std::int64_t sample = predicted(samples, k) + residual;
        if (!std::in_range<std::int16_t>(sample)) return false;
        samples[k] = std::int16_t(sample);
    }
    return true;
}

} // namespace

void writeWave(Bytes& bytes, const std::optional<Cycle>& cycle) {
    if (!cycle) return bytes.push_back(kNotDrawn);
    const WaveSamples samples = toSamples(*cycle);
    bytes.push_back(codeOf(samples));
    if (bytes.back() != kSamplesFollow) return;
    for (int k = 0; k < kCycleLength; ++k) putVar(bytes, std::int32_t(samples[k] - predicted(samples, k)));
}

bool readWave(ByteReader& in, WaveSlot& slot) {
    std::uint8_t code = 0;
    if (!in.get(code)) return false;
    // No wave is a valid reading: it succeeds and leaves the slot as it was.
    if (code == kNotDrawn) return true;
    if (code <= kLastFactoryWave) {
        slot.set(presetWave(code));
        return true;
    }
    WaveSamples samples{};
    // Codes 17 to 254 are refused, and a failed read never reaches the slot.
    if (code != kSamplesFollow || !readSamples(in, samples)) return false;
    slot.set(toCycle(samples));
    return true;
}

void putVar(Bytes& bytes, std::int32_t value) {
    // Zigzag order puts small sizes first: 0, -1, 1, -2 become 0, 1, 2, 3. So 100 becomes 200 and
    // is written as the bytes 0xC8, 0x01.
    std::uint32_t zigzag = std::uint32_t(value) << 1 ^ std::uint32_t(value >> 31);
    for (; zigzag >= kMoreFollows; zigzag >>= 7) bytes.push_back(std::uint8_t(zigzag | kMoreFollows));
    bytes.push_back(std::uint8_t(zigzag));
}

bool getVar(ByteReader& in, std::int32_t& value) {
    std::uint32_t zigzag = 0;
    std::uint8_t byte = 0;
    // Stops after five bytes, at shifts 0 to 28. When it fails, `value` is left unchanged.
    for (int shift = 0; shift < 32 && in.get(byte); shift += 7) {
        zigzag |= std::uint32_t(byte & ~kMoreFollows) << shift;
        if (byte & kMoreFollows) continue;
        value = std::int32_t(zigzag >> 1 ^ -(zigzag & 1));
        return true;
    }
    return false;
}

} // namespace engine::pf
