/*
 * Computes the ready-made cycles by summing sines over the 512 points, then scales each sum to a
 * peak of 1. Additive waves take their amplitudes from a table, while vowels take amplitude and
 * phase from a model of five resonators, evaluated at each harmonic of the sung pitch.
 */
#include "engine/synth/Waves.h"

#include "engine/synth/Vowels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace engine {
namespace {

using Harmonics = std::array<float, 16>;

// Amplitudes from the fundamental upwards; those left out are 0.
constexpr std::array<Harmonics, 17> kAdditiveWaves{{
    {},
    {1, 0.8f, 0.5f, 0.35f, 0, 0.3f, 0, 0.22f},
    {0.5f, 0.7f, 1, 0.8f, 0.35f, 0.2f, 0.12f, 0.1f, 0.2f, 0.3f, 0.22f, 0.1f, 0.05f},
    {1, 0.1f, 0.6f, 0.05f, 0.5f, 0.05f, 0.35f, 0.05f, 0.22f, 0, 0.12f},
    {1, 0.12f, 0.05f, 0.5f, 0.04f, 0, 0.3f, 0, 0, 0.16f, 0, 0, 0, 0.08f},
    {0.7f, 0.5f, 0.6f, 0.9f, 1, 0.8f, 0.5f, 0.3f, 0.25f, 0.3f, 0.28f, 0.2f, 0.12f, 0.1f, 0.08f, 0.06f},
    {1, 0, 0.06f, 0.35f, 0, 0, 0, 0, 0, 0.1f},
    {1, 0.05f, 0.45f, 0.04f, 0.3f, 0.03f, 0.14f, 0, 0.09f, 0, 0.05f},
    {1, 0, 0, 0, 0.28f, 0, 0, 0, 0.16f, 0, 0, 0, 0, 0.1f},
    {0.6f, 1, 0.5f, 0.16f, 0.06f, 0.05f, 0.12f, 0.16f, 0.08f, 0.03f},
    {0.8f, 0.2f, 0.9f, 0.1f, 0.3f, 0.7f, 0.1f, 0.6f, 0.2f, 0.5f, 0.1f, 0.5f, 0.3f, 0.2f, 0.4f, 0.3f},
    {1, 0.7f, 0, 0.5f, 0, 0, 0, 0.35f, 0, 0, 0, 0, 0, 0, 0, 0.2f},
    {1, 0.1f, 0.02f, 0.05f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2f},
    {0.707f, 0.5f, 0.236f, 0, -0.141f, -0.167f, -0.101f, 0, 0.079f, 0.1f, 0.064f, 0, -0.054f, -0.071f, -0.047f},
    {1, 0.9f, 0.75f, 0.55f, 0.4f, 0.28f, 0.2f, 0.14f, 0.1f, 0.07f, 0.05f, 0.03f},
    {0.5f, 0.6f, 0.75f, 1, 0.6f, 0.25f, 0.12f, 0.1f, 0.12f, 0.3f, 0.35f, 0.2f, 0.08f, 0.04f},
    {1, 0, 0.8f, 0, 0.1f, 0.3f, 0, 0, 0.25f, 0, 0, 0.12f},
}};

constexpr int kHighestSungHarmonic = 255;
constexpr double kHighestSungHz = 9000.0;

double angleOf(int harmonic, int point) {
    return 2.0 * std::numbers::pi * harmonic * (point + 0.5) / kCycleLength;
}

// The small floor keeps an all-zero input at zero instead of dividing by zero.
template <class Sample> Cycle peakNormalised(const std::array<Sample, kCycleLength>& points) {
    auto peak = static_cast<Sample>(1e-6);
    for (const Sample point : points) peak = std::max(peak, std::abs(point));
    Cycle cycle{};
    std::ranges::transform(points, cycle.begin(), [peak](Sample point) { return static_cast<float>(point / peak); });
    return cycle;
}

// Only the ratios of the amplitudes matter, as the sum is normalised. A negative one turns its
// sine upside down.
Cycle additiveWave(const Harmonics& amplitudes) {
    Cycle points{};
    for (int harmonic = 1; harmonic <= std::ssize(amplitudes); ++harmonic) {
        const float amplitude = amplitudes[harmonic - 1];
        if (amplitude == 0.0f) continue;
        for (int i = 0; i < kCycleLength; ++i)
            points[i] += amplitude * static_cast<float>(std::sin(angleOf(harmonic, i)));
    }
    return peakNormalised(points);
}

// The five formants as resonators in parallel, none narrower than the harmonics can sample.
std::complex<double> tractResponse(const Vowel& vowel, double hz, double f0) {
    std::complex<double> response;
    for (const Formant& formant : vowel) {
        const double centre = formant.hz;
        // At its own centre a resonator yields exactly `peak`. The factor centre / first centre
        // offsets the division by the harmonic number in `vowelWave`, so the formants keep their
        // relative decibels.
        const double peak = std::pow(10.0, formant.decibels / 20.0) * centre / vowel[0].hz;
        // Harmonics lie `f0` apart, so a narrower resonance could fall between two of them. At
        // 261.63 Hz the width is at least 183 Hz.
        const std::complex<double> damping(0.0, std::hypot(double{formant.bandwidth}, 0.7 * f0) * hz);
        response += damping * peak / (centre * centre - hz * hz + damping);
    }
    return response;
}

Cycle vowelWaveAt(int index) {
    constexpr std::array kRowOfLetter{2, 3, 4, 1, 0}; // A, E, I, O, U
    constexpr int kTenor = 1;
    constexpr int kSoprano = 3;
    // Index 7 is the soprano's third letter, I: 7 % 5 = 2 picks row 4.
    const int row = kRowOfLetter[index % kVowelsPerVoice];
    return index < kVowelsPerVoice ? vowelWave(kTenor, row, 130.81f) : vowelWave(kSoprano, row, 261.63f);
}

} // namespace

Cycle plainSaw() {
    Cycle cycle{};
    // The half step makes the ramp symmetric, from -511/512 to 511/512, so it has no DC.
    for (int i = 0; i < kCycleLength; ++i) cycle[i] = 2.0f * (static_cast<float>(i) + 0.5f) / kCycleLength - 1.0f;
    return cycle;
}

Cycle presetWave(int index) {
    static_assert(kAdditiveWaves.size() == kFirstVowelWave);
    // Indices out of range are clamped: negative ones give silence, those above 26 the last vowel.
    if (index < kFirstVowelWave) return additiveWave(kAdditiveWaves[std::max(index, 0)]);
    return vowelWaveAt(std::min(index - kFirstVowelWave, 2 * kVowelsPerVoice - 1));
}

Cycle vowelWave(int voice, int row, float f0) {
    // `voice` and `row` index the table unchecked, so they must stay in range; 3 * 5 + 4 = 19 is
    // the last entry.
    const Vowel& vowel = kVowelFormants[voice * kVowelsPerVoice + row];
    std::array<double, kCycleLength> points{};
    for (int harmonic = 1; harmonic <= kHighestSungHarmonic; ++harmonic) {
        const double hz = harmonic * double{f0};
        if (hz >= kHighestSungHz) break;
        const std::complex<double> response = tractResponse(vowel, hz, f0);
        const double amplitude = std::abs(response) / harmonic;
        const double phase = std::arg(response);
        for (int i = 0; i < kCycleLength; ++i) points[i] += amplitude * std::sin(phase + angleOf(harmonic, i));
    }
    return peakNormalised(points);
}

} // namespace engine
