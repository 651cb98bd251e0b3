#include "engine/morph/AudioFile.h"

#include "engine/bytes/Bytes.h"

#include <algorithm>
#include <array>
#include <cmath>

#define MINIMP3_IMPLEMENTATION
#define MINIMP3_FLOAT_OUTPUT
#include <minimp3.h>

namespace engine {

namespace {

constexpr float kLoudestSample = 8;

ByteSpan withoutId3Tag(ByteSpan bytes) {
    constexpr std::size_t kHeaderBytes = 10;
    if (bytes.size() <= kHeaderBytes || !asText(bytes).starts_with("ID3")) return bytes;
    std::size_t size = 0;
    for (const std::uint8_t byte : bytes.subspan(6, 4)) size = size << 7 | (byte & 0x7F);
    return kHeaderBytes + size < bytes.size() ? bytes.subspan(kHeaderBytes + size) : bytes;
}

/// Decodes an MPEG audio stream one frame at a time.
class FrameDecoder {
public:
    /// Decodes the next frame in `bytes` and returns how many of them are used up; 0 at the end.
    std::size_t decode(ByteSpan bytes) {
        constexpr std::size_t kLookAhead = 1 << 20;
        info = {};
        const auto available = static_cast<int>(std::min(bytes.size(), kLookAhead));
        length = mp3dec_decode_frame(&state, bytes.data(), available, pcm.data(), &info);
        return static_cast<std::size_t>(std::max(0, info.frame_bytes));
    }

    [[nodiscard]] bool hasSamples() const { return length > 0; }
    [[nodiscard]] int rate() const { return info.hz; }

    /// What was skipped to reach the frame. The decoder counts it in with the frame's own bytes.
    [[nodiscard]] int junk() const {
        if (info.channels == 0) return 0;
        return info.frame_bytes - hdr_frame_bytes(state.header, state.free_format_bytes) - hdr_padding(state.header);
    }

    void appendMono(std::vector<float>& mono) const {
        for (int i = 0; i < length; ++i)
            mono.push_back(info.channels == 1 ? pcm[i] : 0.5f * (pcm[2 * i] + pcm[2 * i + 1]));
    }

private:
    mp3dec_t state{};
    mp3dec_frame_info_t info{};
    std::array<float, MINIMP3_MAX_SAMPLES_PER_FRAME> pcm{};
    int length = 0;
};

bool readMp3(ByteSpan stream, std::vector<float>& samples, double& rate) {
    constexpr int kFewestFrames = 4;
    FrameDecoder decoder;
    std::vector<float> mono;
    int firstRate = 0;
    int frames = 0;
    std::size_t junk = 0;
    for (ByteSpan unread = stream;
         !unread.empty() && std::ssize(mono) <= std::ptrdiff_t{firstRate} * kMaxAudioSeconds;) {
        const std::size_t used = decoder.decode(unread);
        if (used == 0) break;
        unread = unread.subspan(used);
        junk += decoder.junk();
        if (!decoder.hasSamples()) continue;
        if (firstRate == 0) firstRate = decoder.rate();
        if (decoder.rate() != firstRate) continue;
        decoder.appendMono(mono);
        ++frames;
    }
    // Any long file holds a few bytes that look like frames; in a real stream they are most of it.
    if (frames < kFewestFrames || 2 * junk >= stream.size()) return false;
    samples = std::move(mono);
    rate = firstRate;
    return true;
}

} // namespace

bool readAudio(std::span<const std::uint8_t> bytes, std::vector<float>& samples, double& rate) {
    if (!readWav(bytes, samples, rate) && !readMp3(withoutId3Tag(bytes), samples, rate)) return false;
    for (float& sample : samples)
        sample = std::isfinite(sample) ? std::clamp(sample, -kLoudestSample, kLoudestSample) : 0;
    return true;
}

} // namespace engine
