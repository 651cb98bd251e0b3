/*
 * Measures the filter from outside, by sending sines, clicks and noise through it and comparing
 * level, spectrum or samples with what is expected. A Setting describes one filter and, through
 * at(), yields the coefficients for a moment of the signal. filtered() runs a whole signal through
 * a fresh Filter chunk by chunk, and responseAt() builds on it to give the gain at one frequency
 * in decibels. The last two tests call Filter::run themselves, because they look at lanes and at
 * single chunks.
 */
#include "engine/synth/Filter.h"

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Math.h"
#include "tests/support/Meters.h"
#include "tests/support/Sanitized.h"

#include <gtest/gtest.h>

#include <complex>

namespace engine {
namespace {

using test::Signal;
using enum FilterType;

constexpr int kTypes = kOptionCount<FilterType>;
constexpr int kDriveTypes = kOptionCount<DriveType>;

struct Setting {
    FilterType type = Poly24Lp;
    float cutoff = 1000;
    float resonance = 0;
    float drive = 0;
    DriveType driveType = DriveType::Soft;
    double rate = 44100;
    float sweepOctaves = 0; ///< up and down again, over the length of the signal

    // Progress runs from 0 towards 1 and the sine turns the sweep round halfway: 10 Hz with 12
    // octaves climbs to 40960 Hz at 0.5 and comes back.
    [[nodiscard]] Filter::Coef at(double progress) const {
        const auto swept = static_cast<float>(cutoff * std::exp2(sweepOctaves * std::sin(kPi * progress)));
        return Filter::prepare(type, swept, resonance, drive, rate, driveType, 110);
    }
};

// Feeds only the left side, through one Filter that keeps its state from chunk to chunk, with
// coefficients taken at the start of each. The signal is the caller's copy, rewritten in place,
// and the last chunk may be short.
Signal filtered(Signal signal, const Setting& setting) {
    const FlushDenormals flush;
    Filter filter;
    for (std::size_t at = 0; at < signal.size(); at += kChunkSamples) {
        const int n = std::min<int>(kChunkSamples, signal.size() - at);
        StereoChunk audio;
        std::copy_n(&signal[at], n, audio.left.begin());
        Filter::run({filter, setting.at(double(at) / signal.size()), audio}, n);
        std::copy_n(audio.left.begin(), n, &signal[at]);
    }
    return signal;
}

double responseAt(double hertz, const Setting& setting) {
    // Small enough to keep the saturating parts of the filter nearly linear. The first 0.1 s is
    // left out of the measurement so that the onset does not count.
    constexpr double kSmall = 0.001;
    const Signal out = filtered(test::sine(hertz, kSmall, 0.3, setting.rate), setting);
    return test::decibels(test::amplitudeAt(test::between(out, 0.1, 0.3, setting.rate), hertz, setting.rate) / kSmall);
}

TEST(Filter, TheDefaultLadderIs12DecibelsDownAtItsCutoffLessWhatOversamplingTakes) {
    // Four one-pole stages lose 3.01 dB each at the cutoff, about 12.04 dB together.
    EXPECT_NEAR(responseAt(1000, {.cutoff = 1000}), -12.06, 0.01);
    EXPECT_NEAR(responseAt(10000, {.cutoff = 10000}), -13.73, 0.01);
    // Exact equality shows that the cutoff is limited at both ends: 2 and 16 give the same filter,
    // and so do 30000 and 0.45 * 44100 = 19845.
    EXPECT_EQ(responseAt(100, {.cutoff = 2}), responseAt(100, {.cutoff = 16}));
    EXPECT_EQ(responseAt(9000, {.cutoff = 30000}), responseAt(9000, {.cutoff = 0.45f * 44100}));
}

TEST(Filter, SmallSignalsFollowTheAnalogueResponseOfEachType) {
    using Complex = std::complex<double>;
    struct Case {
        FilterType type;
        double k; ///< at a resonance of 0.25
        double gain;
        std::array<double, 5> mix; ///< a ladder's input and four stages; or high, band and low
    };
    const Case ladders[]{
        {Poly24Lp, 1.859375, 1.83672, {0, 0, 0, 0, 1}},      {Poly12Lp, 1.859375, 1.83672, {0, 0, 1}},
        {PolyBp, 1.859375, 1.83672, {0, 0, 4, -8, 4}},       {Poly24Hp, 1.859375, 1.83672, {1, -4, 6, -4, 1}},
        {Ladder24Lp, 1.840781, 0.997, {0, 0, 0, 0, 1}},      {Ladder12Lp, 1.840781, 0.997, {0, 0, 1}},
        {Regal24Lp, 1.859375, 1.55781, {0, 0, 0, 0.2, 0.8}}, {Silk24Lp, 0.515, 1.0927, {0, 0, 0, 0, 1}},
        {Thick24Lp, 1.840781, 0.997, {0, 0, 0, 0, 1}},
    };
    const Case stateVariables[]{
        {GritLp, 0.98, 1.26, {0, 0, 1}},  {GritHp, 0.98, 1.26, {1, 0, 0}},  {StateLp, 1.03, 1, {0, 0, 1}},
        {StateBp, 1.03, 1.03, {0, 1, 0}}, {StateNotch, 1.03, 1, {1, 0, 1}}, {Howl12Lp, 0.85, 0.74125, {0, 0, 1}},
    };
    for (const double hertz : {300.0, 800.0, 2000.0}) {
        // Frequency relative to the 1000 Hz cutoff, on the imaginary axis: 300 Hz becomes 0.3i.
        const Complex s(0, hertz / 1000);
        const auto check = [hertz](const Case& row, Complex response) {
            EXPECT_NEAR(responseAt(hertz, {row.type, 1000, 0.25f}), test::decibels(row.gain * std::abs(response)), 0.2)
                << "type " << int(row.type) << " at " << hertz << " Hz";
        };
        for (const Case& row : ladders) {
            Complex taps;
            // Each stage contributes 1 / (1 + s), so tap n is that to the power n and the feedback
            // k comes from the fourth. The mix turns taps into a type: 1, -4, 6, -4, 1 is (1 - 1 /
            // (1 + s))^4, a four-pole high-pass.
            for (int stage = 0; stage <= 4; ++stage) taps += row.mix[stage] / std::pow(1.0 + s, stage);
            check(row, taps / (1.0 + row.k / std::pow(1.0 + s, 4)));
        }
        // A second-order section whose mix weighs s * s, s and 1. The notch takes the first and
        // last, which cancel at s = i, the cutoff itself.
        for (const Case& row : stateVariables)
            check(row, (row.mix[0] * s * s + row.mix[1] * s + row.mix[2]) / (s * s + row.k * s + 1.0));
    }
}

TEST(Filter, TheCutoffSweepsTheVowelsFormantByFormant) {
    struct Case {
        FilterType type;
        float cutoff;
        double first;
        double second;
    };
    // The vowels lie an octave of cutoff apart. 565.7 is 800 / sqrt(2), half an octave below A, so
    // its formants have to be a blend of two vowels.
    const Case cases[]{
        {VowelBass, 800, 600, 1040},     // A
        {VowelTenor, 1600, 400, 1700},   // E
        {VowelAlto, 565.7f, 600, 959},   // between O and A
        {VowelSoprano, 3200, 270, 2140}, // I
    };
    Signal click(8192);
    // An impulse holds all frequencies equally, so the spectrum of the output is the response of
    // the filter.
    click[4096] = 0.01f;
    for (const auto& [type, cutoff, first, second] : cases) {
        const test::Spectrum spectrum(filtered(click, {type, cutoff, 1}), 44100);
        EXPECT_NEAR(spectrum.strongest(first * 0.7, first * 1.2), first, 10) << int(type);
        EXPECT_NEAR(spectrum.strongest(second * 0.9, second * 1.1), second, 15) << int(type);
    }
}

TEST(Filter, FullResonanceSustainsOnlyInTheTypesThatOscillate) {
    Signal click(44100);
    click[0] = 1;
    for (const FilterType type : {Poly24Lp, Ladder24Lp, Silk24Lp, Howl12Lp, StateLp}) {
        const Signal out = filtered(click, {type, 1000, 1});
        const test::Samples tail = test::between(out, 0.7, 1, 44100);
        // The one type here that must not oscillate: its ringing has to be gone by 0.7 s, which
        // leaves no pitch to check.
        if (type == StateLp) {
            EXPECT_LT(test::peak(tail), 1e-6);
            continue;
        }
        EXPECT_GT(test::peak(tail), 0.05) << int(type);
        EXPECT_NEAR(test::Spectrum(tail, 44100).strongest(100, 5000), 1000, 30) << int(type);
    }
}

TEST(Filter, DriveAddsHarmonicsEvenOnesOnlyWhenLopsidedAndNoOffset) {
    for (int type = 0; type < kDriveTypes; ++type) {
        const auto driveType = static_cast<DriveType>(type);
        // The cutoff lies far above the harmonics measured, so what the drive adds comes through.
        const Signal out = filtered(test::sine(200, 0.5, 0.6, 44100), {Poly24Lp, 15000, 0, 0.6f, driveType});
        const test::Samples steady = test::between(out, 0.3, 0.6, 44100);
        const auto harmonic = [steady](int number) { return test::amplitudeAt(steady, 200.0 * number, 44100); };
        EXPECT_NEAR(test::decibels(harmonic(1) / 0.5), 3, 4) << type;
        EXPECT_GT(harmonic(3) / harmonic(1), 0.05) << type;
        // Compares two truths, so the second harmonic has to be there for Warm and Fuzz and has to
        // be missing for the others. Symmetrical shaping makes odd harmonics only.
        EXPECT_EQ(harmonic(2) / harmonic(1) > 0.001, driveType == DriveType::Warm || driveType == DriveType::Fuzz)
            << type;
        // Harmonic 0 is 0 Hz, the constant offset that a lopsided curve would leave.
        EXPECT_LT(harmonic(0), 0.03) << type;
    }
}

TEST(Filter, AllTypesAndDrivesDifferAndStayBoundedUnderAFullResonanceSweep) {
    for (const double rate : {8000.0, 400000.0}) {
        // Dividing by the rate gives the same number of samples at both rates.
        const Signal input = test::noise(1, (test::kSanitized ? 4000 : 40000) / rate, rate);
        std::vector<Signal> outputs;
        for (int i = 0; i < kTypes * kDriveTypes; ++i) {
            // One counter covers each pairing: the remainder picks the type and the quotient the
            // drive.
            Signal out = filtered(input, {FilterType(i % kTypes), 10, 1, 0.7f, DriveType(i / kTypes), rate, 12});
            ASSERT_TRUE(test::allFinite(out)) << i;
            EXPECT_LT(test::peak(out), 30) << i;
            for (const Signal& other : outputs) EXPECT_GT(test::largestDifference(out, other), 1e-3) << i;
            outputs.push_back(std::move(out));
        }
    }
}

TEST(Filter, EachOfTheFourLanesSoundsAsItWouldAlone) {
    const Signal noise = test::noise(0.8, 0.01, 44100);
    for (int type = 0; type < kTypes; ++type) {
        const Setting low{FilterType(type), 200, 0.8f, 0.5f, DriveType::Warm, 44100, 3};
        const Setting high{FilterType(type), 3000, 0.2f, 0.1f, DriveType::Warm, 44100, -2};
        // Two stereo voices fill four lanes. Filters 2 and 3 repeat them alone with left and right
        // exchanged, so each signal also passes through another lane, and the results have to
        // match to the bit.
        std::array<Filter, 4> filters; // two as a pair, and each again alone with its sides swapped
        for (int chunk = 0; chunk < 8; ++chunk) {
            std::array<StereoChunk, 4> audio;
            for (int i = 0; i < kChunkSamples; ++i) {
                for (const int voice : {0, 1}) {
                    // The highest index is 7 * 16 + 15 + 100 + 200 = 427, inside the 441 samples
                    // of noise.
                    audio[voice].left[i] = audio[voice + 2].right[i] = noise[chunk * 16 + i + 100 * voice];
                    audio[voice].right[i] = audio[voice + 2].left[i] = noise[chunk * 16 + i + 100 * voice + 200];
                }
            }
            // Lengths from 16 down to 9, so that partly filled chunks are covered too; samples
            // from n on are not compared.
            const int n = kChunkSamples - chunk;
            Filter::run({filters[0], low.at(chunk / 8.0), audio[0]}, {filters[1], high.at(chunk / 8.0), audio[1]}, n);
            Filter::run({filters[2], low.at(chunk / 8.0), audio[2]}, n);
            Filter::run({filters[3], high.at(chunk / 8.0), audio[3]}, n);
            for (const int voice : {0, 1}) {
                ASSERT_EQ(test::largestDifference(test::Samples(audio[voice].left).first(n),
                                                  test::Samples(audio[voice + 2].right).first(n)),
                          0)
                    << type;
                ASSERT_EQ(test::largestDifference(test::Samples(audio[voice].right).first(n),
                                                  test::Samples(audio[voice + 2].left).first(n)),
                          0)
                    << type;
            }
        }
    }
}

TEST(Filter, CoefficientsRampOverAChunkButNotAcrossATypeChange) {
    // The first chunk is there to leave its coefficients in the filter; the second shows how they
    // give way to the new ones.
    const auto secondChunk = [](const Setting& first, const Setting& second) {
        Filter filter;
        StereoChunk audio;
        Filter::run({filter, first.at(0), audio}, kChunkSamples);
        audio.left.fill(0.001f);
        Filter::run({filter, second.at(0), audio}, kChunkSamples);
        return audio.left;
    };
    const Setting clean{StateLp, 15000};
    const Setting driven{StateLp, 15000, 0, 1};
    const Chunk steady = secondChunk(driven, driven);
    const Chunk ramped = secondChunk(clean, driven);
    // The ramp from clean to driven begins near the clean gain, below 0.6 of the steady output,
    // and has all but arrived by the last sample. After a change of type the new coefficients
    // apply from the first sample, so that output equals the steady one exactly.
    EXPECT_LT(ramped[0], 0.6 * steady[0]);
    EXPECT_NEAR(ramped.back() / steady.back(), 1, 0.08) << "but for the filter's own lag";
    EXPECT_EQ(secondChunk({StateBp, 200}, driven), steady);
}

} // namespace
} // namespace engine
