#include "engine/core/Patch.h"

#include "engine/dsp/Math.h"
#include "engine/params/ParamValue.h"

namespace engine {
namespace {

// How many time constants fit into a stage's set time, in thousands because times are in milliseconds.
// An attack aims at 1.25 and so arrives at 1; a decay covers 95 %; the releases fall to 2 % and 0.7 %.
constexpr double kAttackSpan = 1.6f * 1000.0;
constexpr double kDecaySpan = 3000;
constexpr double kFilterReleaseSpan = 4000;
constexpr double kAmpReleaseSpan = 5000;

constexpr float kInstantAttackMs = 0.02f;
constexpr float kShortestStageMs = 0.25f;
constexpr float kShortestAmpReleaseMs = 1;
constexpr float kHighPassOffHz = 10.5f;

} // namespace

void Patch::updateCoefficients() {
    const auto rate = [this](Param time, double span, float shortestMs) {
        return static_cast<float>(1 - std::exp(-span / (std::max(value[time], shortestMs) * sampleRate)));
    };
    const bool instant = value[Param::FilterAttack] < kInstantAttackMs;
    filterEnvelope = {.attack = instant ? 1 : rate(Param::FilterAttack, kAttackSpan, kInstantAttackMs),
                      .decay = rate(Param::FilterDecay, kDecaySpan, kShortestStageMs),
                      .release = rate(Param::FilterRelease, kFilterReleaseSpan, kShortestStageMs)};
    ampEnvelope = {.attack = rate(Param::AmpAttack, kAttackSpan, kShortestStageMs),
                   .decay = rate(Param::AmpDecay, kDecaySpan, kShortestStageMs),
                   .release = rate(Param::AmpRelease, kAmpReleaseSpan, kShortestAmpReleaseMs)};

    const double corner = std::min<double>(value[Param::HighPass], 0.4 * sampleRate);
    highPass = value[Param::HighPass] > kHighPassOffHz ? static_cast<float>(std::tan(kPi * corner / sampleRate)) : 0;
}

Patch Patch::defaults(double sampleRate) {
    Patch patch;
    for (const Param param : kAllParams) patch[param] = toReal(param, defaultNorm(param));
    patch.sampleRate = sampleRate;
    patch.updateCoefficients();
    return patch;
}

} // namespace engine
