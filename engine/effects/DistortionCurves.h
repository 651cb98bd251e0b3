#pragma once

#include "engine/params/Options.h"

#include <cmath>

/// The distortion's transfer curves. `drive` is 0..1 throughout.
namespace engine::curves {

/// The curve of a kind at the driven input y. Bitcrush and Lo-fi have none of their own and give Zigzag's.
float shape(DistortionType kind, float y);

/// An antiderivative of `shape`, in double precision because the unit divides small differences of it.
double shapeF(DistortionType kind, double y);

/// The gain in front of the curve.
float inputGain(DistortionType kind, float drive);

/// The gain behind it, which keeps kinds and drives about equally loud.
float loudness(DistortionType kind, float drive);

/// How much of the shaped highs the Exciter adds to its input.
inline float exciterAmount(float drive) {
    return 0.6f * drive + 0.2f;
}

/// The output that the editor draws for the input x.
float picture(DistortionType kind, float drive, float x);

/// Bitcrush's staircase.
class Quantizer {
public:
    explicit Quantizer(float drive) : steps(std::exp2(6.5f - 6.2f * drive)) {}

    float shape(float y) const { return static_cast<float>(stair(y) / steps); }

    double shapeF(double y) const {
        const double r = stair(y);
        return (y * r - r * r / (2.0 * steps)) / steps;
    }

private:
    double stair(double y) const { return std::floor(y * steps + 0.5); }

    double steps; ///< per unit of input
};

} // namespace engine::curves
