/*
 * Gives each distortion kind its curve, the antiderivative of that curve, and the gains in front
 * of and behind it. shape and shapeF are a pair: Distortion divides differences of shapeF by the
 * input step, so each branch of shapeF needs the matching branch of shape as its derivative and
 * must not jump where its pieces meet. A constant added to a whole antiderivative cancels out in
 * the difference. picture builds the drawn output from the same functions, and nothing here keeps
 * state between calls.
 */
#include "engine/effects/DistortionCurves.h"

#include <algorithm>
#include <numbers>

namespace engine::curves {
namespace {

using std::numbers::pi;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

/// The tube works off the centre of its curve; the resting output there is taken away.
constexpr double kTubeBias = 0.6;
// This is tanh(kTubeBias), so a new bias needs a new rest. shape and shapeF both subtract it and
// have to agree.
constexpr double kTubeRest = 0.5370495915412903;

/// Fuzz is dead around zero, and its negative half clips earlier and lower than its positive one.
constexpr float kFuzzGate = 0.05f;
struct FuzzHalf {
    float knee;
    float ceiling;
};
constexpr FuzzHalf fuzzHalf(bool positive) {
    return positive ? FuzzHalf{0.55f, 1.0f} : FuzzHalf{0.4f, 0.62f};
}

float fuzz(float y) {
    const auto [knee, ceiling] = fuzzHalf(y > 0.0f);
    // An input of 0.3 lies halfway between the gate at 0.05 and the knee at 0.55 and gives 0.5,
    // while -0.3 meets the nearer knee at 0.4 and gives about -0.44.
    return std::copysign(ceiling * std::clamp((std::abs(y) - kFuzzGate) / (knee - kFuzzGate), 0.0f, 1.0f), y);
}

double fuzzF(double y) {
    const auto [knee, ceiling] = fuzzHalf(y > 0.0);
    const double slope = knee - kFuzzGate;
    const double risen = std::clamp(std::abs(y) - kFuzzGate, 0.0, slope);
    // The ramp adds risen squared over twice its width, and the flat part adds its length: y = 1
    // gives 0.25 + 0.45 = 0.7. The result depends on the size of y alone within each half, so its
    // slope changes sign with y, as fuzz does.
    return ceiling * (std::max(std::abs(y) - knee, 0.0) + 0.5 * risen * risen / slope);
}

/// The place of y in the zigzag's period: -1..1 on the way up, 1..3 on the way down.
template <class T> T zigzagPlace(T y) {
    const T cycles = (y + 1) / 4;
    // Floor rounds down for negative input too: y = -1.5 makes -0.125 cycles, a fraction of 0.875
    // and a place of 2.5, which shape turns into -0.5.
    return 4 * (cycles - std::floor(cycles)) - 1;
}

/// ln cosh y, in a form that does not overflow.
double lnCosh(double y) {
    // cosh overflows a double a little past 710. Here the exponent is never above zero, so the
    // exponential stays within 0..1.
    return std::log(1.0 + std::exp(-2.0 * std::abs(y))) + std::abs(y) - std::numbers::ln2;
}

} // namespace

float shape(DistortionType kind, float y) {
    using enum DistortionType;
    switch (kind) {
    case Warm:
    case Overdrive: return std::tanh(y);
    case Hard: return std::clamp(y, -1.0f, 1.0f);
    case Fold: return std::sin(1.5f * y);
    case Tube: return std::tanh(y + static_cast<float>(kTubeBias)) - static_cast<float>(kTubeRest);
    case Tape: return y / std::sqrt(y * y + 1.0f);
    case Diode: return y >= 0.0f ? 1.0f - std::exp(-y) : 0.5f * (std::exp(2.0f * y) - 1.0f);
    case Fuzz: return fuzz(y);
    // The same as 0.35 tanh y + 1.1 |tanh y|: the negative half comes out positive, at a gain of
    // 0.75 against 1.45 for the positive half.
    case Octave: return std::tanh(y) * (y > 0.0f ? 0.35f + 1.1f : 0.35f - 1.1f);
    case Console: return std::sin(std::clamp(y, -kHalfPi, kHalfPi));
    case Transformer: return y / (std::abs(y) + 1.0f);
    case Exciter: {
        const float soft = std::tanh(y);
        return soft + 0.3f * soft * soft;
    }
    case Rectify: return std::tanh(y) * (y > 0.0f ? 1.0f : 0.15f);
    // Around zero the slope is only 1 - 0.85 = 0.15, which makes the dead zone. Further out the
    // subtracted term fades and tanh remains.
    case Bias: return std::tanh(y) - 0.85f * y / (y * y / 0.09f + 1.0f);
    case Squash: return std::atan(kHalfPi * y) / kHalfPi;
    case Zigzag:
    case Bitcrush:
    case LoFi: {
        const float t = zigzagPlace(y);
        return t <= 1.0f ? t : 2.0f - t;
    }
    }
    // Reached only by a value outside the enumeration. shapeF ends with the antiderivative of this
    // straight line.
    return y;
}

double shapeF(DistortionType kind, double y) {
    using enum DistortionType;
    const double size = std::abs(y);
    switch (kind) {
    case Warm:
    case Overdrive: return lnCosh(y);
    // Both pieces give 0.5 at a size of 1. Without the offset, a step across that point would turn
    // the gap into a spike.
    case Hard: return size < 1.0 ? 0.5 * y * y : size - 0.5;
    case Fold: return -std::cos(1.5 * y) / 1.5;
    case Tube: return lnCosh(y + kTubeBias) - kTubeRest * y;
    case Tape: return std::sqrt(y * y + 1.0);
    case Diode: return y >= 0.0 ? std::exp(-y) - 1.0 + y : 0.25 * (std::exp(2.0 * y) - 1.0) - 0.5 * y;
    case Fuzz: return fuzzF(y);
    case Octave: return lnCosh(y) * (y > 0.0 ? 0.35 + 1.1 : 0.35 - 1.1);
    case Console: return size < pi / 2.0 ? 1.0 - std::cos(y) : size - pi / 2.0 + 1.0;
    case Transformer: return size - std::log(1.0 + size);
    case Exciter: return lnCosh(y) + 0.3 * (y - std::tanh(y));
    case Rectify: return lnCosh(y) * (y > 0.0 ? 1.0 : 0.15);
    // 0.03825 is 0.85 * 0.09 / 2, which comes from integrating the second term in shape; the
    // constants must change together.
    case Bias: return lnCosh(y) - 0.03825 * std::log(1.0 + y * y / 0.09);
    case Squash: return 2.0 / pi * (y * std::atan(pi / 2.0 * y) - std::log(1.0 + pi * pi / 4.0 * y * y) / pi);
    case Zigzag:
    case Bitcrush:
    case LoFi: {
        const double t = zigzagPlace(y);
        // The falling half begins at t = 1 and ends at t = 3 with 0.5, which is also the value at
        // t = -1, so there is no jump within a period or between two.
        return t <= 1.0 ? 0.5 * t * t : 2.0 * t - 0.5 * t * t - 1.0;
    }
    }
    return 0.5 * y * y;
}

float inputGain(DistortionType kind, float drive) {
    using enum DistortionType;
    // From 1.2 at drive 0 to 76.8 at drive 1.
    const float driven = 1.2f * std::exp2(6.0f * drive);
    switch (kind) {
    case Tape:
    case Zigzag: return 0.8f * driven;
    case Overdrive: return 1.6f * driven;
    case Fuzz: return 1.5f * driven;
    case Bitcrush:
    case LoFi: return 1.0f;
    case Console: return 0.8f * std::exp2(2.5f * drive);
    case Transformer:
    case Rectify: return 0.6f * driven;
    case Exciter: return 0.35f * driven;
    case Bias: return 3.2f * (1.0f - 0.6f * drive); // Less gain leaves more of the signal in the dead zone.
    case Squash: return 0.4f * driven;
    case Warm:
    case Hard:
    case Fold:
    case Tube:
    case Diode:
    case Octave: return driven;
    }
    return driven;
}

float loudness(DistortionType kind, float drive) {
    using enum DistortionType;
    // Tube, for example, goes from 1.02 at drive 0 to 0.71 at drive 1. Bias climbs from 0.53 to
    // 7.22 instead, as its input gain falls with the drive.
    const auto fit = [drive](float a, float b, float c) { return a + b * drive + c * drive * drive; };
    switch (kind) {
    case Fold: return 0.5f;
    case Tube: return fit(1.02f, -0.36f, 0.05f);
    case Tape: return fit(1.0f, -0.4f, 0.06f);
    case Diode: return fit(1.15f, -0.36f, 0.06f);
    case Overdrive: return fit(1.22f, -0.4f, 0.03f);
    case Fuzz: return fit(0.72f, -0.1f, 0.0f);
    case Octave: return fit(1.22f, -0.5f, 0.2f);
    case Zigzag: return 0.85f;
    case Bitcrush: return 1.45f;
    case LoFi: return 1.5f;
    case Console: return fit(1.26f, 2.15f, -2.26f);
    case Transformer: return fit(1.11f, 0.61f, -1.21f);
    case Exciter: return fit(0.9f, 6.15f, -4.23f);
    case Rectify: return fit(3.32f, -4.59f, 2.23f);
    case Bias: return fit(0.53f, 0.81f, 5.88f);
    case Squash: return fit(2.11f, -2.38f, 0.94f);
    case Warm:
    case Hard: return 0.75f / (0.5f * drive + 0.6f);
    }
    return 1.0f;
}

// Factors such as Overdrive's 0.75 and Transformer's 1.3 repeat those in
// Distortion::Channel::shaped and have to change with them. DC removal and the tone filter are not
// drawn.
float picture(DistortionType kind, float drive, float x) {
    using enum DistortionType;
    const float y = inputGain(kind, drive) * x;
    const float shaped = shape(kind, y);
    const float level = loudness(kind, drive);
    switch (kind) {
    case Fold: return 0.9f * shaped;
    case Tape: return shape(Tape, 1.75f * y); // Drawn hotter, as the emphasised highs meet it.
    case Overdrive: return 0.75f * shaped;
    case Octave: return 0.7f * shaped;
    case Zigzag: return 0.8f * shaped;
    // shape would give Zigzag's curve for this kind, so the staircase is built here from the
    // drive.
    case Bitcrush: return Quantizer(drive).shape(x);
    case LoFi: { // Holding samples has no transfer curve, so stairs stand in for it.
        const float stairs = std::exp2(5.0f - 4.0f * drive);
        // Half a stair is added to land in the middle of each. At drive 1 there are 2 stairs per
        // unit, so x = 0.3 gives tanh(0.35), about 0.34.
        return std::tanh((std::floor(x * stairs) + 0.5f) * 1.4f / stairs);
    }
    case Transformer: return level * 1.3f * shaped;
    case Exciter: return level * (x + exciterAmount(drive) * shaped);
    case Console:
    case Rectify:
    case Bias:
    case Squash: return level * shaped;
    case Warm:
    case Hard:
    case Tube:
    case Diode:
    case Fuzz: return shaped;
    }
    return shaped;
}

} // namespace engine::curves
