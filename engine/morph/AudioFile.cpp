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

constexpr std::size_t kHeaderBytes = 4;

/// The length of the ID3v2 tag at the start of `bytes`, or 0 when there is none or it claims all of them or more.
std::size_t id3TagLength(ByteSpan bytes) {
    constexpr std::size_t kTagHeaderBytes = 10;
    if (bytes.size() <= kTagHeaderBytes || !asText(bytes).starts_with("ID3")) return 0;
    std::size_t size = 0;
    for (const std::uint8_t byte : bytes.subspan(6, 4)) size = size << 7 | (byte & 0x7F);
    return kTagHeaderBytes + size < bytes.size() ? kTagHeaderBytes + size : 0;
}

/// The stream without its ID3 tags: those in front, one after another, with the zeros that pad them out so that a
/// tagger can grow them in place; and the 128-byte record that may end it, which would otherwise break the decoder's
/// check that a short stream's frames follow each other to its end.
ByteSpan withoutId3Tags(ByteSpan bytes) {
    constexpr std::size_t kTrailingTagBytes = 128;
    while (const std::size_t tag = id3TagLength(bytes)) {
        bytes = bytes.subspan(tag);
        const auto padding = std::ranges::find_if(bytes, [](std::uint8_t byte) { return byte != 0; }) - bytes.begin();
        bytes = bytes.subspan(static_cast<std::size_t>(padding));
    }
    if (bytes.size() >= kTrailingTagBytes && asText(bytes.last(kTrailingTagBytes)).starts_with("TAG"))
        bytes = bytes.first(bytes.size() - kTrailingTagBytes);
    return bytes;
}

/// Where in `bytes`, from `from` on, the first place lies at which a frame header could start; their size when
/// there is none.
std::size_t nextHeaderStart(ByteSpan bytes, std::size_t from) {
    if (bytes.size() < kHeaderBytes) return bytes.size();
    const auto last = bytes.end() - static_cast<std::ptrdiff_t>(kHeaderBytes) + 1; // the first place too late
    for (auto at = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size())); at < last; ++at) {
        at = std::ranges::find(at, last, 0xFF);
        if (at == last) break;
        if (hdr_valid(&*at)) return static_cast<std::size_t>(at - bytes.begin());
    }
    return bytes.size();
}

/// How many places in `bytes` could start a frame header.
std::size_t headerStarts(ByteSpan bytes) {
    std::size_t count = 0;
    for (std::size_t at = nextHeaderStart(bytes, 0); at < bytes.size(); at = nextHeaderStart(bytes, at + 1)) ++count;
    return count;
}

/// Whether the decoder, searching `bytes`, takes them to start with a frame: the test its search makes at each place
/// in turn. A header of free format needs two more like it within the largest frame the decoder allows, to show the
/// frame's length; then the frames that follow must start with headers like it, up to ten of them or to the end of
/// the bytes.
bool startsFrame(ByteSpan bytes) {
    const std::uint8_t* header = bytes.data();
    const auto size = static_cast<int>(bytes.size());
    if (size <= HDR_SIZE || !hdr_valid(header)) return false;
    int frameBytes = hdr_frame_bytes(header, 0);
    int withPadding = frameBytes + hdr_padding(header);
    for (int k = HDR_SIZE; frameBytes == 0 && k < MAX_FREE_FORMAT_FRAME_SIZE && 2 * k < size - HDR_SIZE; ++k) {
        if (!hdr_compare(header, header + k)) continue;
        const int length = k - hdr_padding(header);
        const int next = length + hdr_padding(header + k);
        if (k + next + HDR_SIZE > size || !hdr_compare(header, header + k + next)) continue;
        withPadding = k;
        frameBytes = length;
    }
    return (frameBytes != 0 && withPadding <= size && mp3d_match_frame(header, size, frameBytes) != 0) ||
           withPadding == size;
}

/// Where the frame that the decoder found begins among the bytes it was given: it counts what it skipped to reach
/// the frame in with the frame's own bytes.
std::size_t frameStart(const mp3dec_t& decoder, const mp3dec_frame_info_t& info) {
    const int frameBytes = hdr_frame_bytes(decoder.header, decoder.free_format_bytes) + hdr_padding(decoder.header);
    return static_cast<std::size_t>(std::clamp(info.frame_bytes - frameBytes, 0, std::max(0, info.frame_bytes)));
}

/// Decodes an MPEG audio stream one frame at a time.
///
/// Finding a frame is the costly part: at every place that could start a header the decoder tries the thousands
/// of lengths a frame may have, so bytes that are no audio but full of such places take about a second a megabyte.
/// Other bytes cost next to nothing. So the search is ours: it passes over the bytes that cannot start a header,
/// judges each place that can as the decoder would, and gives up after as many places as its caller allows. The
/// decoder, given the frame found, then takes it without a search of its own.
class FrameDecoder {
public:
    /// Decodes the next frame in `bytes`, judging at most `places` places on the way that could start a header, and
    /// returns how many of the bytes are used up; 0 at the end.
    std::size_t decode(ByteSpan bytes, std::size_t places) {
        info = {};
        length = 0;
        skipped = 0;
        judged = 0;
        if (!followsOn(bytes.first(std::min(bytes.size(), kLookAhead)))) {
            const std::optional<std::size_t> start = search(bytes, places);
            if (!start) return std::min(bytes.size(), kLookAhead);
            skipped = *start;
            bytes = bytes.subspan(skipped);
            bytes = bytes.first(std::min(bytes.size(), kJudgeBytes));
            // As after any search of its own, the decoder starts afresh; on the same bytes it takes the same frame.
            state = {};
        }
        bytes = bytes.first(std::min(bytes.size(), kLookAhead));
        length = mp3dec_decode_frame(&state, bytes.data(), static_cast<int>(bytes.size()), pcm.data(), &info);
        const auto used = static_cast<std::size_t>(std::max(0, info.frame_bytes));
        // Should the decoder have searched after all, what it passed counts too.
        const std::size_t ownJunk = foundFrame() ? frameStart(state, info) : used;
        judged += headerStarts(bytes.first(ownJunk)) + (hasSamples() ? 0 : 1);
        if (foundFrame()) skipped += ownJunk;
        return skipped + used - (foundFrame() ? ownJunk : 0);
    }

    [[nodiscard]] bool foundFrame() const { return info.channels != 0; }
    [[nodiscard]] bool hasSamples() const { return length > 0; }
    [[nodiscard]] int rate() const { return info.hz; }
    /// The bytes passed over to reach the frame.
    [[nodiscard]] std::size_t junk() const { return foundFrame() ? skipped : 0; }
    /// The places judged that could have started a header, the frame itself too when it gave no samples.
    [[nodiscard]] std::size_t placesJudged() const { return judged; }

    void appendMono(std::vector<float>& mono) const {
        for (int i = 0; i < length; ++i)
            mono.push_back(info.channels == 1 ? pcm[i] : 0.5f * (pcm[2 * i] + pcm[2 * i + 1]));
    }

private:
    static constexpr std::size_t kLookAhead = 1 << 20;
    /// What a frame is judged on: the decoder looks no further than ten frames of at most 2,305 bytes ahead.
    static constexpr std::size_t kJudgeBytes = 32 << 10;

    /// True when the decoder will take the frame at the start of `bytes` as the next one without a search: its
    /// header matches the last frame's, and so does the one after it, unless it ends the bytes.
    [[nodiscard]] bool followsOn(ByteSpan bytes) const {
        if (bytes.size() <= kHeaderBytes || state.header[0] != 0xFF || !hdr_compare(state.header, bytes.data()))
            return false;
        const int frameBytes = hdr_frame_bytes(bytes.data(), state.free_format_bytes) + hdr_padding(bytes.data());
        const auto size = static_cast<std::size_t>(frameBytes);
        return size > 0 && (size == bytes.size() ||
                            (size + kHeaderBytes <= bytes.size() && hdr_compare(bytes.data(), bytes.data() + size)));
    }

    /// Where the first frame starts among the places in the first `kLookAhead` bytes, when one does.
    std::optional<std::size_t> search(ByteSpan bytes, std::size_t places) {
        const ByteSpan near = bytes.first(std::min(bytes.size(), kLookAhead + kHeaderBytes - 1));
        for (std::size_t at = nextHeaderStart(near, 0); at < near.size(); at = nextHeaderStart(near, at + 1)) {
            if (judged == places) return std::nullopt;
            ++judged;
            if (startsFrame(bytes.subspan(at).first(std::min(bytes.size() - at, kJudgeBytes)))) return at;
        }
        return std::nullopt;
    }

    mp3dec_t state{};
    mp3dec_frame_info_t info{};
    std::array<float, MINIMP3_MAX_SAMPLES_PER_FRAME> pcm{};
    int length = 0;
    std::size_t skipped = 0;
    std::size_t judged = 0;
};

bool readMp3(ByteSpan stream, std::vector<float>& samples, double& rate) {
    constexpr int kFewestFrames = 4;
    // As many places as 32 KiB of nothing but headers holds; a stream has a handful in a megabyte of other bytes.
    constexpr std::size_t kMostPlaces = 8192;
    FrameDecoder decoder;
    std::vector<float> mono;
    int firstRate = 0;
    int frames = 0;
    std::size_t junk = 0;
    std::size_t places = 0; // judged since the last frame that gave samples
    // Any long file holds a few bytes that look like frames; in a real stream they are most of it.
    const auto mostlyJunk = [&] { return 2 * junk >= stream.size(); };
    for (ByteSpan unread = stream;
         !unread.empty() && std::ssize(mono) <= std::ptrdiff_t{firstRate} * kMaxAudioSeconds;) {
        const std::size_t used = decoder.decode(unread, kMostPlaces - places);
        places = decoder.hasSamples() ? 0 : places + decoder.placesJudged();
        if (used == 0 || places >= kMostPlaces) break;
        unread = unread.subspan(used);
        junk += decoder.junk();
        if (mostlyJunk()) return false;
        if (!decoder.hasSamples()) continue;
        if (firstRate == 0) firstRate = decoder.rate();
        if (decoder.rate() != firstRate) continue;
        decoder.appendMono(mono);
        ++frames;
    }
    if (frames < kFewestFrames || mostlyJunk()) return false;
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
