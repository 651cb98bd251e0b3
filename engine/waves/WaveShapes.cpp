/*
 * Builds single wave cycles from basic shapes, reworks them point by point, and takes them to
 * harmonics and back. The whole-cycle operations work on their own copy and share no state, so
 * they can be chained in any order. The two transforms must use the same scale, and both leave out
 * the constant part, so a round trip centres a wave on zero.
 */
#include "engine/waves/WaveShapes.h"

#include "engine/dsp/Fft.h"
#include "engine/dsp/Math.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kPoints = kCycleLength;
// In an unscaled transform, a sine of amplitude 1 gives two mirrored bins of magnitude kPoints / 2
// each.
constexpr double kBinScale = kPoints / 2.0;
using Bins = std::array<std::complex<double>, kPoints>;

float saw(float phase) {
    return 2 * (phase - std::floor(phase)) - 1;
}

float pulse(float phase, float width) {
    return phase < width ? 0.85f : -0.85f;
}

/// Seven saws caught at one moment of their drifting.
float superSaw(float phase) {
    float sides = 0;
    // saw keeps only the fraction, so the sum may run past 1: 0.5 + 0.787 is read as 0.287.
    for (const float offset : {0.318f, 0.071f, 0.533f, 0.787f, 0.167f, 0.641f}) sides += saw(phase + offset);
    return 0.52f * (saw(phase) + 0.52f * sides);
}

float shapeAt(Shape shape, float phase, float width) {
    switch (shape) {
    case Shape::Sine: return std::sin(kTwoPiF * phase);
    case Shape::Triangle: return phase < 0.25f ? 4 * phase : phase < 0.75f ? 2 - 4 * phase : 4 * phase - 4;
    case Shape::Saw: return saw(phase);
    case Shape::Pulse: return pulse(phase, width);
    case Shape::QuarterPulse: return pulse(phase, 0.25f);
    case Shape::SuperSaw: return superSaw(phase);
    }
    return 0;
}

} // namespace

Cycle makeShape(Shape shape, float width) {
    Cycle wave{};
    // Sampling at the middle of each point gives the saw a mean of zero; starting at phase 0 would
    // leave it at -1 / kPoints.
    for (std::size_t i = 0; i < kPoints; ++i) wave[i] = shapeAt(shape, (static_cast<float>(i) + 0.5f) / kPoints, width);
    return wave;
}

Cycle smoothed(Cycle wave) {
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Each pass reads from a copy, or a point would mix in a neighbour that is already
        // smoothed.
        const Cycle before = wave;
        for (std::size_t i = 0; i < kPoints; ++i)
            wave[i] =
                0.25f * before[(i + kPoints - 1) % kPoints] + 0.5f * before[i] + 0.25f * before[(i + 1) % kPoints];
    }
    return wave;
}

Cycle normalised(Cycle wave) {
    const auto [low, high] = std::ranges::minmax(wave);
    const float middle = (high + low) / 2, swing = (high - low) / 2;
    if (swing > 0.0001f)
        for (float& point : wave) point = (point - middle) / swing;
    return wave;
}

Cycle inverted(Cycle wave) {
    for (float& point : wave) point = -point;
    return wave;
}

Harmonics spectrumOf(const Cycle& wave) {
    Bins bins;
    std::ranges::copy(wave, bins.begin());
    fft(bins, false);
    Harmonics harmonics{};
    for (std::size_t k = 1; k < harmonics.size(); ++k) harmonics[k] = bins[k] / kBinScale;
    return harmonics;
}

Cycle cycleOf(const Harmonics& harmonics) {
    Bins bins{};
    for (std::size_t k = 1; k < harmonics.size(); ++k) {
        bins[k] = harmonics[k] * kBinScale;
        // A real wave needs the mirrored conjugate. Bin kPoints / 2 has no harmonic and stays
        // zero.
        bins[kPoints - k] = std::conj(bins[k]);
    }
    fft(bins, true);
    Cycle wave{};
    for (std::size_t i = 0; i < kPoints; ++i) wave[i] = std::clamp(static_cast<float>(bins[i].real()), -1.0f, 1.0f);
    return wave;
}

void setAmplitude(std::complex<double>& harmonic, double amplitude) {
    const double present = std::abs(harmonic);
    // Scaling keeps the phase: 3+4i set to 10 becomes 6+8i. Near zero there is no phase to keep,
    // and -i is a sine's.
    harmonic = present > 1e-5 ? harmonic * (amplitude / present) : std::complex<double>{0, -amplitude};
}

} // namespace engine
