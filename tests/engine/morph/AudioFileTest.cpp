/*
 * Feeds WAV and MP3 bytes to readAudio and checks the mono samples and rate that come back, or
 * that the file is refused. Small helpers build WAV files byte by byte, so a test can put a wrong
 * size or field where it wants one, while encoded() runs sox and lame for realistic files. Most
 * tests go through read(), which also checks that a refusal leaves the outputs alone. The tests
 * with tones compare amplitudes and length; the hand-built ones compare exact samples.
 */
#include "engine/morph/AudioFile.h"
#include "engine/bytes/ByteWriter.h"
#include "engine/dsp/Rng.h"
#include "tests/support/Meters.h"
#include "tests/support/Scratch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace engine;
using namespace test;

// The defaults are values no test file yields as a whole, so read() can tell an output that was
// cleared or partly written from one left alone.
struct Audio {
    Signal samples{0.5f};
    double rate = -1;
};

/// Nothing when the file is refused, which must leave the outputs as they were.
std::optional<Audio> read(const Bytes& file) {
    Audio audio;
    if (readAudio(file, audio.samples, audio.rate)) return audio;
    EXPECT_EQ(audio.samples, Audio{}.samples);
    EXPECT_EQ(audio.rate, Audio{}.rate);
    return std::nullopt;
}

Bytes operator+(Bytes first, const Bytes& second) {
    ByteWriter(first).putBytes(second);
    return first;
}

// T sets the width of each field, so callers choose it by argument type or name it outright:
// packed({rate, 0U}) gives two 32-bit fields.
template <class T> Bytes packed(std::initializer_list<T> values) {
    Bytes bytes;
    for (const T value : values) ByteWriter(bytes).put<T>(value);
    return bytes;
}

Bytes text(std::string_view characters) {
    return {characters.begin(), characters.end()};
}

// A body of odd length gets one zero byte after it that the size leaves out: three bytes are
// stored as size 3, the bytes and a pad. claimedSize changes the header alone, which lets a chunk
// lie about its length.
Bytes chunk(std::string_view id, const Bytes& body, std::optional<std::uint32_t> claimedSize = {}) {
    return text(id) + packed({claimedSize.value_or(body.size())}) + body + Bytes(body.size() % 2);
}

// The 16-byte body leaves the byte rate and block size at zero, so the files that are accepted
// show that the reader gets by without them.
Bytes format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    return chunk("fmt ", packed({tag, channels}) + packed({rate, 0U}) + packed<std::uint16_t>({0, bits}));
}

Bytes wav(const Bytes& chunks) {
    return text("RIFF....WAVE") + chunks;
}

Bytes randomBytes(std::size_t count, std::uint32_t seed) {
    Rng rng{seed};
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(rng.next() >> 24);
    return bytes;
}

/// Tones at 0.8, a second unless told, made by other programs: 440 Hz on odd channels and 660 Hz on even ones.
Bytes encoded(const std::string& soxOptions, const std::string& lameOptions = "", double seconds = 1) {
    const ScratchFolder folder;
    const std::string wavFile = folder / "tones.wav";
    const std::string mp3File = folder / "tones.mp3";
    std::string command = "sox -R -n " + soxOptions + " " + wavFile + " synth " + std::to_string(seconds);
    command += " sine 440 sine 660 sine 440 sine 660";
    // Takes full-scale sines to 0.8, since 10^(-1.938 / 20) = 0.8.
    command += " gain -1.938";
    if (!lameOptions.empty()) command += " && lame --quiet " + lameOptions + " " + wavFile + " " + mp3File;
    EXPECT_EQ(run(command).status, 0);
    return bytesOf(lameOptions.empty() ? wavFile : mp3File);
}

void expectTones(const Bytes& file, double rate, double extraSeconds, double tolerance) {
    const std::optional<Audio> audio = read(file);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->rate, rate);
    // Accepts lengths from 1 to 1 + extraSeconds. WAV files pass 0 and must match to the sample;
    // MP3s may be longer by the encoder's delay and padding.
    EXPECT_NEAR(double(audio->samples.size()) / rate, 1 + extraSeconds / 2, extraSeconds / 2);
    // Half the channels carry each tone at 0.8, so the mean of all channels holds each at 0.4. The
    // ends are left out because a codec smears them.
    for (const double hertz : {440, 660})
        EXPECT_NEAR(amplitudeAt(between(audio->samples, 0.2, 0.8, rate), hertz, rate), 0.4, tolerance);
}

TEST(AudioFile, ReadsEveryWavEncodingAsTheMeanOfItsChannels) {
    // sox writes the extensible format for more than 16 bits or two channels, unless asked for wavpcm.
    for (const char* options : {"-c 2 -b 8", "-c 2 -b 16", "-c 2 -b 24", "-c 2 -b 24 -t wavpcm", "-c 2 -b 32 -e signed",
                                "-c 2 -b 32 -e signed -t wavpcm", "-c 2 -b 32 -e float", "-c 4 -b 16"}) {
        SCOPED_TRACE(options);
        expectTones(encoded(std::string("-r 32000 ") + options), 32000, 0, 0.003);
    }
}

TEST(AudioFile, ReadsWavEdgeCasesExactly) {
    const Bytes mono16 = format(1, 1, 8000, 16);
    const Bytes half = packed<std::int16_t>({16384});
    // In 16-bit words: the extensible tag, one channel, 8000 Hz, 32 bits, 22 more bytes, and then
    // the real encoding, 3 for float, as the thirteenth word.
    const Bytes extensibleFloat =
        chunk("fmt ", packed<std::uint16_t>({0xFFFE, 1, 8000, 0, 0, 0, 4, 32, 22, 32, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    // Eight-bit samples are unsigned around 128, so 0 reads as -1. The stereo pair averages 32767
    // / 32768 and -1. In the float case NaN counts as 0, giving (0 + 1) / 2 = 0.5, and means
    // beyond 8 are held at 8. Of two formats the later one counts, and a data size past the end of
    // the file means all that is there.
    const std::pair<Bytes, Signal> cases[]{
        {format(1, 1, 8000, 8) + chunk("data", {128, 0}), {0, -1}},
        {format(1, 2, 8000, 16) + chunk("data", packed<std::int16_t>({32767, -32768})), {-0.5f / 32768}},
        {format(1, 1, 8000, 24) + chunk("data", {0, 0, 0x80, 1, 0, 0}), {-1, 0x1p-23f}},
        {format(3, 2, 8000, 32) + chunk("data", packed<float>({NAN, 1, 20, 20, -INFINITY, -40})), {0.5f, 8, -8}},
        {extensibleFloat + chunk("data", packed<float>({0.25f})), {0.25f}},
        {chunk("LIST", {1, 2, 3}) + format(6, 1, 8000, 8) + mono16 + chunk("data", half) + chunk("junk", half), {0.5f}},
        {mono16 + chunk("data", half + half, 0xFFFFFFFF), {0.5f, 0.5f}},
    };
    for (const auto& [chunks, samples] : cases) EXPECT_EQ(read(wav(chunks)).value_or(Audio{{}}).samples, samples);
}

TEST(AudioFile, ReadsOnlyTheFirstFiveMinutes) {
    const Bytes longWav = wav(format(1, 1, 4000, 8) + chunk("data", Bytes(4000 * 310)));
    EXPECT_EQ(read(longWav).value().samples.size(), 4000U * 300);

    // lame's -t leaves out its info frame, which would otherwise recur in every copy. The
    // tolerance below is one frame of 576 samples, the size at this low rate.
    const Bytes second = encoded("-r 8000 -c 2 -b 16", "-t -b 8 -m m --resample 8");
    Bytes longMp3;
    for (int i = 0; i < 310; ++i) ByteWriter(longMp3).putBytes(second);
    EXPECT_NEAR(double(read(longMp3).value().samples.size()), 8000 * 300, 576);
}

TEST(AudioFile, RefusesWhatItCannotRead) {
    const Bytes data = chunk("data", Bytes(600));
    const Bytes mono16 = format(1, 1, 8000, 16);
    // Several entries sit just outside a limit: 3999 and 400001 Hz, 0 and 65 channels. The LIST
    // size 0xFFFFFFF8 plus its 8-byte header wraps to 0 in 32 bits, which could send a careless
    // walk over the chunks round in circles. The extensible format at the end lacks the part that
    // names its encoding.
    const Bytes refused[]{
        {},
        text("ID3"),
        randomBytes(300000, 1),
        Bytes(5000, 0xFF),
        wav(mono16),
        wav(mono16 + chunk("data", {})),
        wav(data + mono16),
        wav(mono16 + chunk("LIST", {}, 0xFFFFFFF8) + data),
        wav(format(1, 1, 3999, 16) + data),
        wav(format(1, 1, 400001, 16) + data),
        wav(format(1, 0, 8000, 16) + data),
        wav(format(1, 65, 8000, 16) + data),
        wav(format(1, 1, 8000, 12) + data),
        wav(format(3, 1, 8000, 16) + data),
        wav(format(6, 1, 8000, 8) + data),
        wav(format(0xFFFE, 1, 8000, 16) + data),
    };
    for (const Bytes& file : refused) EXPECT_FALSE(read(file)) << &file - refused;

    const Bytes whole = wav(mono16 + data);
    // The headers take 12 + 24 + 8 = 44 bytes, so 46 is the first length with a whole 16-bit
    // sample. From there on a cut file gives what it has.
    for (int size = 0; size < 60; ++size)
        EXPECT_EQ(read({whole.begin(), whole.begin() + size}).has_value(), size >= 46) << size;
}

TEST(AudioFile, ReadsMp3s) {
    // A tag larger than the audio would count as junk unless it is skipped.
    const std::pair<const char*, double> cases[]{{"-b 128", 44100},
                                                 {"-V 4", 44100},
                                                 {"-b 64 -m m --resample 22.05", 22050},
                                                 {"-b 128 --tt Title --add-id3v2 --pad-id3v2-size 40000", 44100}};
    for (const auto& [options, rate] : cases) {
        SCOPED_TRACE(options);
        expectTones(encoded("-r 44100 -c 2 -b 16", options), rate, 0.12, 0.025);
    }
}

/// An ID3v2.4 tag holding one frame.
Bytes id3Tag(std::string_view frameId, const Bytes& content) {
    // Sizes in a tag use seven bits a byte, so that no byte looks like the start of a frame: 1000
    // becomes 0, 0, 7, 104.
    const auto syncSafe = [](std::size_t size) {
        return Bytes{std::uint8_t(size >> 21 & 0x7F), std::uint8_t(size >> 14 & 0x7F), std::uint8_t(size >> 7 & 0x7F),
                     std::uint8_t(size & 0x7F)};
    };
    const Bytes frame = text(frameId) + syncSafe(content.size()) + Bytes(2) + content;
    return text("ID3\4") + Bytes(2) + syncSafe(frame.size()) + frame;
}

TEST(AudioFile, AStreamBehindTagsAndTheirPaddingReadsAsIfBare) {
    // Taggers put a new tag in front of the old one, and leave room after a tag to grow it in place.
    const Bytes bare = encoded("-r 44100 -c 2 -b 16", "-b 128");
    const std::optional<Audio> plain = read(bare);
    ASSERT_TRUE(plain);
    const Bytes title = id3Tag("TIT2", text("\3Title"));
    const Bytes cover = id3Tag("APIC", text("\0image/jpeg\0\3\0\xFF\xD8\xFF\xE0") + randomBytes(200000, 3));
    const Bytes padding(64 << 10);
    const std::pair<const char*, Bytes> forms[]{
        {"a second tag with a cover", title + cover + bare},
        {"padding after the tag", title + padding + bare},
        {"both, padded", title + Bytes(1000) + cover + padding + bare},
    };
    for (const auto& [what, file] : forms) {
        const Audio audio = read(file).value_or(Audio{{}, 0});
        EXPECT_EQ(audio.rate, plain->rate) << what;
        EXPECT_TRUE(audio.samples == plain->samples) << what << ": " << audio.samples.size() << " samples";
    }
}

TEST(AudioFile, AnMp3MayHaveSomeJunkButNeedsFourFramesAtOneRate) {
    // 128 kbit/s for 1152 samples at 48 kHz: 144 * 128000 / 48000.
    constexpr std::ptrdiff_t kFrameBytes = 384;
    const Bytes mp3 = encoded("-r 48000 -c 2 -b 16", "-t -b 128");
    expectTones(randomBytes(mp3.size() - 100, 2) + mp3, 48000, 0.12, 0.025);
    // The same junk only 200 bytes longer now outweighs the audio, which is where the reader gives
    // up.
    EXPECT_FALSE(read(randomBytes(mp3.size() + 100, 2) + mp3));
    expectTones(mp3 + encoded("-r 32000 -c 2 -b 16", "-t -b 128"), 48000, 0.12, 0.025);
    // The tag claims 0x0FFFFFFF bytes, far more than the file has, and must not swallow the audio.
    expectTones(text("ID3\3..\x7F\x7F\x7F\x7F") + mp3, 48000, 0.12, 0.025);
    // Only places that could start a frame make a search long: random bytes have a few in a kilobyte. The frame
    // after them has lost what it takes from the frames before.
    constexpr double kFrameSamples = 1152;
    // Five copies keep the 40000 bytes of junk smaller than the audio, at about 16000 bytes a
    // copy.
    const Bytes mp3s = mp3 + mp3 + mp3 + mp3 + mp3;
    EXPECT_NEAR(double(read(mp3 + randomBytes(40000, 3) + mp3s).value_or(Audio{}).samples.size()),
                double(read(mp3 + mp3s).value_or(Audio{}).samples.size()), kFrameSamples);
    EXPECT_FALSE(read({mp3.begin(), mp3.begin() + 3 * kFrameBytes}));
    EXPECT_TRUE(read({mp3.begin(), mp3.begin() + 4 * kFrameBytes}));
}

TEST(AudioFile, AShortMp3EndingInATagReadsWhole) {
    // So few frames that the decoder only believes them when they run on to the end of the bytes it is given.
    constexpr std::size_t kFrameSamples = 1152;
    const std::optional<Audio> plain = read(encoded("-r 44100 -c 1 -b 16", "-b 128", 0.2));
    ASSERT_TRUE(plain);
    // Guards the premise: 0.2 seconds are 8820 samples, under eight frames before the encoder's
    // padding.
    EXPECT_GE(plain->samples.size(), 4 * kFrameSamples);
    EXPECT_LE(plain->samples.size(), 10 * kFrameSamples);
    for (const char* tags : {"--id3v1-only", "--add-id3v2"}) {
        const Bytes tagged = encoded("-r 44100 -c 1 -b 16", std::string("-b 128 --tt Title ") + tags, 0.2);
        EXPECT_EQ(read(tagged).value_or(Audio{}).samples, plain->samples) << tags;
    }
}

TEST(AudioFile, DamagedMp3sGiveBoundedSamplesOrARefusal) {
    const Bytes mp3 = encoded("-r 44100 -c 2 -b 16", "-V 6");
    Rng rng{5};
    for (int trial = 0; trial < 100; ++trial) {
        // Cuts off less than half, then overwrites up to trial bytes, so the first trial is only
        // cut short.
        Bytes damaged(mp3.begin(), mp3.end() - rng.next() % (mp3.size() / 2));
        for (int i = 0; i < trial; ++i) damaged[rng.next() % damaged.size()] = static_cast<std::uint8_t>(rng.next());
        const Signal samples = read(damaged).value_or(Audio{}).samples;
        EXPECT_TRUE(allFinite(samples) && peak(samples) <= 8) << trial;
    }
}

} // namespace
