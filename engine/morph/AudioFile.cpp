#include "engine/morph/AudioFile.h"

#include "engine/bytes/Bytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#define MINIMP3_IMPLEMENTATION
#define MINIMP3_FLOAT_OUTPUT
#include <minimp3.h>

namespace engine {

namespace {

constexpr float kLoudestSample = 8;

/// The length of the ID3v2 tag at the start of `bytes`, or 0 when there is none or it claims more than all of them.
std::size_t id3TagLength(ByteSpan bytes) {
    constexpr std::size_t kHeaderBytes = 10;
    if (bytes.size() <= kHeaderBytes || !asText(bytes).starts_with("ID3")) return 0;
    std::size_t size = 0;
    for (const std::uint8_t byte : bytes.subspan(6, 4)) size = size << 7 | (byte & 0x7F);
    return kHeaderBytes + size < bytes.size() ? kHeaderBytes + size : 0;
}

/// The stream without its ID3 tags: the one in front, and the 128-byte record that may end it, which would
/// otherwise break the decoder's check that a short stream's frames follow each other to its end.
ByteSpan withoutId3Tags(ByteSpan bytes) {
    constexpr std::size_t kTrailingTagBytes = 128;
    bytes = bytes.subspan(id3TagLength(bytes));
    if (bytes.size() >= kTrailingTagBytes && asText(bytes.last(kTrailingTagBytes)).starts_with("TAG"))
        bytes = bytes.first(bytes.size() - kTrailingTagBytes);
    return bytes;
}

/// Decodes an MPEG audio stream one frame at a time.
///
/// Finding a frame is the costly part: for every byte that looks like the start of a header the decoder tries
/// the thousands of lengths a frame may have, so bytes that are no audio but full of such starts take about a
/// second a megabyte. Whenever it has to search, a stretch of `kSearchBytes` is searched on its own first; when
/// that holds no frame, the stream is taken to have ended.
class FrameDecoder {
public:
    static constexpr std::size_t kSearchBytes = 32 << 10;

    /// Decodes the next frame in `bytes` and returns how many of them are used up; 0 at the end, and when a search
    /// finds nothing.
    std::size_t decode(ByteSpan bytes) {
        constexpr std::size_t kLookAhead = 1 << 20;
        info = {};
        length = 0;
        bytes = bytes.first(std::min(bytes.size(), kLookAhead));
        if (!followsOn(bytes)) {
            const std::optional<std::size_t> found = search(bytes.first(std::min(bytes.size(), kSearchBytes)));
            if (!found) return 0;
            // The frame there is judged on what follows it, which the decoder looks at no further than ten
            // frames of at most 2,305 bytes ahead.
            bytes = bytes.first(std::min(bytes.size(), *found + kSearchBytes));
        }
        length = mp3dec_decode_frame(&state, bytes.data(), static_cast<int>(bytes.size()), pcm.data(), &info);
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
    /// True when the decoder will take the frame at the start of `bytes` as the next one without a search: its
    /// header matches the last frame's, and so does the one after it, unless it ends the bytes.
    [[nodiscard]] bool followsOn(ByteSpan bytes) const {
        constexpr std::size_t kHeaderBytes = 4;
        if (bytes.size() <= kHeaderBytes || state.header[0] != 0xFF || !hdr_compare(state.header, bytes.data()))
            return false;
        const int frameBytes = hdr_frame_bytes(bytes.data(), state.free_format_bytes) + hdr_padding(bytes.data());
        const auto size = static_cast<std::size_t>(frameBytes);
        return size > 0 && (size == bytes.size() ||
                            (size + kHeaderBytes <= bytes.size() && hdr_compare(bytes.data(), bytes.data() + size)));
    }

    /// How far into `bytes` the first frame reaches, found by a decoder of its own that decodes nothing.
    static std::optional<std::size_t> search(ByteSpan bytes) {
        mp3dec_t searcher{};
        mp3dec_frame_info_t found{};
        mp3dec_decode_frame(&searcher, bytes.data(), static_cast<int>(bytes.size()), nullptr, &found);
        if (found.channels == 0) return std::nullopt;
        return static_cast<std::size_t>(found.frame_bytes);
    }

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
    std::size_t silentBytes = 0; // passed since the last frame that gave samples
    for (ByteSpan unread = stream;
         !unread.empty() && std::ssize(mono) <= std::ptrdiff_t{firstRate} * kMaxAudioSeconds;) {
        const std::size_t used = decoder.decode(unread);
        silentBytes = decoder.hasSamples() ? 0 : silentBytes + used;
        if (used == 0 || silentBytes > FrameDecoder::kSearchBytes) break;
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
    if (!readWav(bytes, samples, rate) && !readMp3(withoutId3Tags(bytes), samples, rate)) return false;
    for (float& sample : samples)
        sample = std::isfinite(sample) ? std::clamp(sample, -kLoudestSample, kLoudestSample) : 0;
    return true;
}

} // namespace engine
