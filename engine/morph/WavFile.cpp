#include "engine/bytes/ByteReader.h"
#include "engine/morph/AudioFile.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::size_t kShortestFile = 44;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

/// The start of a "fmt " chunk, as it lies in the file.
struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t bytesPerFrame = 0;
    std::uint16_t bits = 0;

    [[nodiscard]] bool readable() const {
        const bool wholeBytes = bits == 8 || bits == 16 || bits == 24 || bits == 32;
        return channels >= 1 && channels <= 64 && rate >= 4000 && rate <= 400000 && wholeBytes &&
               (tag == kPcm || (tag == kFloat && bits == 32));
    }
};
static_assert(sizeof(Format) == 16);

/// A chunk too short to hold a format leaves the one before it.
void readFormat(ByteSpan chunk, Format& format) {
    constexpr std::size_t kBeforeSubFormat = 8;
    ByteReader reader(chunk);
    if (reader.get(format) && format.tag == kExtensible && reader.take(kBeforeSubFormat)) reader.get(format.tag);
}

double sampleOf(ByteSpan bytes, const Format& format) {
    if (format.bits == 8) return (bytes[0] - 128) / 128.0;
    std::uint32_t word = 0; // filled from the top, so that every width has its sign in the same place
    for (const std::uint8_t byte : bytes) word = word >> 8 | static_cast<std::uint32_t>(byte) << 24;
    if (format.tag == kPcm) return static_cast<std::int32_t>(word) * 0x1p-31;
    const auto value = std::bit_cast<float>(word);
    return std::isfinite(value) ? value : 0;
}

std::vector<float> mixDown(ByteSpan data, const Format& format) {
    const std::size_t width = format.bits / 8;
    const std::size_t frames = data.size() / (format.channels * width);
    std::vector<float> mono(std::min(frames, std::size_t{format.rate} * kMaxAudioSeconds));
    for (float& sample : mono) {
        double sum = 0;
        for (int channel = 0; channel < format.channels; ++channel) {
            sum += sampleOf(data.first(width), format);
            data = data.subspan(width);
        }
        sample = static_cast<float>(sum / format.channels);
    }
    return mono;
}

} // namespace

bool readWav(std::span<const std::uint8_t> bytes, std::vector<float>& samples, double& rate) {
    ByteReader file(bytes);
    std::uint32_t size = 0;
    if (bytes.size() < kShortestFile || !file.expect("RIFF") || !file.get(size) || !file.expect("WAVE")) return false;

    Format format;
    for (auto id = file.take(4); id && file.get(size); id = file.take(4)) {
        // A recorder that was cut off, or wrote to a pipe, claims more than there is.
        const ByteSpan chunk = file.rest().first(std::min<std::size_t>(size, file.remaining()));
        if (asText(*id) == "fmt ") readFormat(chunk, format);
        if (asText(*id) == "data") {
            std::vector<float> mono = format.readable() ? mixDown(chunk, format) : std::vector<float>{};
            if (mono.empty()) return false;
            samples = std::move(mono);
            rate = format.rate;
            return true;
        }
        if (!file.take(std::size_t{size} + size % 2)) return false;
    }
    return false;
}

} // namespace engine
