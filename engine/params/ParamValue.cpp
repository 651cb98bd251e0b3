/*
 * Maps normalised values to real units and back, with one curve for each ParamKind. The cases of
 * toReal and toNorm are inverses, so a curve changed in one must change in the other, or a value
 * shifts on each round trip.
 */
#include "engine/params/ParamValue.h"

#include "engine/dsp/Math.h"
#include "engine/params/ParamTable.h"

namespace engine {
namespace {

// The envelope curve starts at 0 ms, passes 250 ms half way and ends a hair under a minute.
constexpr float kEnvelopeBend = 10.9529f;
constexpr float kEnvelopeScaleMs = 1.0504f;

} // namespace

float toReal(Param p, float normalised) {
    const ParamRow& row = kParams[p];
    const float x = clamp01(normalised);
    switch (row.kind) {
    // Needs a minimum above zero. Between 20 and 20000, for example, 0.5 gives about 632.
    case ParamKind::Logarithmic: return row.minimum * std::pow(row.maximum / row.minimum, x);
    case ParamKind::Square: return row.minimum + (row.maximum - row.minimum) * (x * x);
    // The maximum is the last option's number: with 3, an input of 0.4 gives 1.2 and selects
    // option 1.
    case ParamKind::Choice: return float(roundToInt(x * row.maximum));
    // At 1 the curve falls a few milliseconds short, so the end returns the exact maximum.
    case ParamKind::EnvelopeTime: return x >= 1 ? row.maximum : std::expm1(kEnvelopeBend * x) * kEnvelopeScaleMs;
    case ParamKind::Percent:
    case ParamKind::Bipolar:
    case ParamKind::Linear: return row.minimum + (row.maximum - row.minimum) * x;
    }
    return row.minimum + (row.maximum - row.minimum) * x;
}

float toNorm(Param p, float real) {
    const ParamRow& row = kParams[p];
    const float v = clampTo(real, row.minimum, row.maximum);
    switch (row.kind) {
    case ParamKind::Logarithmic: return std::log(v / row.minimum) / std::log(row.maximum / row.minimum);
    case ParamKind::Square: return std::sqrt((v - row.minimum) / (row.maximum - row.minimum));
    case ParamKind::Choice: return float(roundToInt(v)) / row.maximum;
    // The row's maximum lies slightly beyond the curve's end and would come out just above 1
    // without the cap.
    case ParamKind::EnvelopeTime: return std::min(1.0f, std::log1p(v / kEnvelopeScaleMs) / kEnvelopeBend);
    case ParamKind::Percent:
    case ParamKind::Bipolar:
    case ParamKind::Linear: return (v - row.minimum) / (row.maximum - row.minimum);
    }
    return (v - row.minimum) / (row.maximum - row.minimum);
}

float defaultNorm(Param p) {
    return toNorm(p, kParams[p].initial);
}

} // namespace engine
