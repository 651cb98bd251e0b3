/*
 * Checks generated shapes by their harmonics, the WAV format by its bytes and through libsndfile,
 * and the search for a period with recordings built from known sines. Spectra link these tests:
 * harmonic k of a cycle counts its repeats, so a wrongly chosen period shows up at the wrong
 * index.
 */
#include "engine/dsp/Math.h"
#include "engine/waves/WaveFile.h"
#include "engine/waves/WaveShapes.h"
#include "tests/support/Meters.h"
#include "tests/support/Scratch.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <numeric>

namespace engine {
namespace {

constexpr float kOneStep = 1.0f / 32767;
// The RIFF header takes 12 bytes and the format chunk 24, which puts the private chunk at 36. Its
// 8 byte header and 1024 bytes of content end at 1068.
constexpr std::size_t kPrivateChunk = 36, kDataChunk = 1068;

TEST(WaveShapes, HaveTheHarmonicsOfTheirNames) {
    const auto sinPi = [](double x) { return std::abs(std::sin(kPi * x)); };
    // Amplitudes from the Fourier series. A pulse between -0.85 and 0.85 has the factor 4 * 0.85 =
    // 3.4, and at a quarter's width its fourth harmonic is sin(pi) = 0.
    const struct {
        Shape shape;
        std::function<double(double)> amplitude;
    } cases[] = {
        {Shape::Sine, [](double k) { return k == 1 ? 1.0 : 0.0; }},
        {Shape::Triangle, [&](double k) { return 8 * sinPi(k / 2) / square(kPi * k); }},
        {Shape::Saw, [](double k) { return 2 / (kPi * k); }},
        {Shape::Pulse, [&](double k) { return 3.4 * sinPi(k * 0.375) / (kPi * k); }},
        {Shape::QuarterPulse, [&](double k) { return 3.4 * sinPi(k / 4) / (kPi * k); }},
        {Shape::SuperSaw,
         [](double k) {
             // Shifting a saw by part of a cycle turns harmonic k by k times that part, so the
             // seven saws add up as vectors: one of length 1 and six of 0.52.
             std::complex<double> sum = 1;
             for (const double offset : {0.318, 0.071, 0.533, 0.787, 0.167, 0.641})
                 sum += std::polar(0.52, kTwoPi * k * offset);
             return 0.52 * std::abs(sum) * 2 / (kPi * k);
         }},
    };
    for (const auto& [shape, amplitude] : cases) {
        const Harmonics harmonics = spectrumOf(makeShape(shape, 0.375f));
        for (std::size_t k = 1; k <= 8; ++k)
            EXPECT_NEAR(std::abs(harmonics[k]), amplitude(double(k)), 0.004) << int(shape) << ", harmonic " << k;
    }
}

TEST(WaveShapes, SmoothingSpreadsAPointRoundTheEndsAndKeepsTheMean) {
    Cycle spike{};
    spike[0] = 1;
    const Cycle smooth = smoothed(spike);
    // The weights are binomials over 256: 70 in the middle and 1 four points away, which before
    // index 0 wraps to 512 - 4 = 508.
    EXPECT_FLOAT_EQ(smooth[0], 70.0f / 256);
    EXPECT_FLOAT_EQ(smooth[508], 1.0f / 256);
    EXPECT_FLOAT_EQ(std::accumulate(smooth.begin(), smooth.end(), 0.0f), 1);
}

TEST(WaveShapes, NormalisingCentresAndStretchesAllButAFlatLine) {
    Cycle wave{};
    wave.fill(0.25f);
    EXPECT_EQ(normalised(wave), wave);
    // The range is now -0.5 to 0.25, with its centre at -0.125 and half its height 0.375, so 0.25
    // becomes 0.375 / 0.375 = 1.
    wave[7] = -0.5f;
    EXPECT_EQ(normalised(wave)[0], 1);
    EXPECT_EQ(normalised(wave)[7], -1);
}

TEST(WaveFile, IsAPlainWavThatComesBackExactly) {
    Cycle wave = makeShape(Shape::Sine);
    wave[100] = -1.5f;
    const Bytes file = waveToWav(wave);
    // 1068 bytes, an 8 byte header and 2048 samples of 2 bytes. The RIFF size leaves out the first
    // 8 bytes: 5164, or 0x142C.
    ASSERT_EQ(file.size(), 5172U);
    EXPECT_EQ(asText(file).substr(0, 8), std::string_view("RIFF\x2c\x14\0\0", 8));
    EXPECT_EQ(asText(file).substr(kPrivateChunk, 4), "vnox");
    wave[100] = -1;
    EXPECT_LE(test::largestDifference(waveFromFile(file).value(), wave), kOneStep);

    const test::ScratchFolder folder;
    test::store(folder / "sine.wav", waveToWav(makeShape(Shape::Sine)));
    SF_INFO info{};
    SNDFILE* reader = sf_open((folder / "sine.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(reader, nullptr);
    test::Signal samples(4096);
    samples.resize(std::size_t(sf_read_float(reader, samples.data(), 4096)));
    sf_close(reader);
    EXPECT_EQ(std::tuple(info.samplerate, info.channels, info.format),
              std::tuple(44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    ASSERT_EQ(samples.size(), 2048U);
    EXPECT_LT(test::largestDifference(samples, test::sine(1, 1, 1, 2048)), 1e-4);
}

TEST(WaveFile, FallsBackOnTheAudioWhenThePrivateChunkIsNoUse) {
    Cycle quiet = makeShape(Shape::Triangle);
    // The audio is stretched to full height, while the private chunk would give back half of it,
    // so matching a full triangle proves which one was read.
    for (float& point : quiet) point *= 0.5f;
    const Bytes file = waveToWav(quiet);

    Bytes stripped = file;
    stripped.erase(stripped.begin() + kPrivateChunk, stripped.begin() + kDataChunk);
    Bytes oddSized = file; // 1023 bytes and a pad byte
    oddSized[kPrivateChunk + 4] = 0xFF;
    oddSized[kPrivateChunk + 5] = 0x03;
    for (const Bytes& damaged : {stripped, oddSized})
        EXPECT_LT(test::largestDifference(waveFromFile(damaged).value(), makeShape(Shape::Triangle)), 0.01);

    for (std::size_t size = 0; size < kDataChunk; ++size)
        EXPECT_FALSE(waveFromFile(ByteSpan(file).first(size))) << size;
}

TEST(WaveFromAudio, FindsOnePeriodOfTheLoudestMoment) {
    for (const double hertz : {49.0, 441.0, 882.0}) {
        // A quiet tone first; then the wanted one, with an offset and an octave strong enough to mislead.
        test::Signal recording = test::sine(300, 0.05, 0.5, 44100);
        const test::Signal root = test::sine(hertz, 0.4, 0.5, 44100), octave = test::sine(2 * hertz, 0.2, 0.5, 44100);
        for (std::size_t i = 0; i < root.size(); ++i) recording.push_back(root[i] + octave[i] + 0.05f);

        Cycle cycle{};
        ASSERT_TRUE(waveFromAudio(recording, 44100, cycle));
        const Harmonics harmonics = spectrumOf(cycle);
        EXPECT_NEAR(std::abs(harmonics[2]) / std::abs(harmonics[1]), 0.5, 0.01) << hertz;
        EXPECT_LT(std::abs(harmonics[3]), 0.005) << hertz;
        EXPECT_EQ(test::peak(cycle), 1);
        EXPECT_NEAR(std::accumulate(cycle.begin(), cycle.end(), 0.0), 0, 0.01);
        EXPECT_NEAR(cycle[0], 0, 0.3) << "starts at a rising crossing";
        // An eighth of the way in, the sum is 0.4 * 0.707 + 0.2 = 0.48 against a peak of 0.52, so
        // about 0.93.
        EXPECT_GT(cycle[64], 0.7);
    }
}

TEST(WaveFromAudio, TakesShortInputsWholeAndTablesByTheirFirstCycle) {
    Cycle cycle{};
    ASSERT_TRUE(waveFromAudio(test::sine(3, 0.5, 1, 3000), 44100, cycle));
    EXPECT_NEAR(std::abs(spectrumOf(cycle)[3]), 1, 0.01);
    // These 8192 samples hold 20 periods, but the first 2048 hold five, hence harmonic 5.
    ASSERT_TRUE(waveFromAudio(test::sine(5, 0.5, 4, 2048), 44100, cycle));
    EXPECT_NEAR(std::abs(spectrumOf(cycle)[5]), 1, 0.01);
}

TEST(WaveFromAudio, RefusesWhatHoldsNoCycleAndSurvivesAnyRate) {
    Cycle cycle = plainSaw();
    for (const test::Signal& input : {test::Signal(9000, 0.0f), test::Signal(9000, 0.7f), test::noise(1, 1, 7)})
        EXPECT_FALSE(waveFromAudio(input, 44100, cycle));
    EXPECT_EQ(cycle, plainSaw());
    for (const double rate : {1.0, 1000.0, 4e9}) {
        // The answer is ignored, as a refusal is allowed too and leaves the previous cycle.
        waveFromAudio(test::noise(1, 1, 4097), rate, cycle);
        EXPECT_EQ(test::peak(cycle) <= 1, true) << rate;
    }
}

} // namespace
} // namespace engine
