/*
 * Turns the equalizer's parameter values into a short list of filter stages, and works out the
 * combined gain of such a list at one frequency. A fixed table ties each stage id to its
 * parameters; eqStages walks it in order, skips the entries at their neutral setting and designs
 * the rest. Every shape is the same filter with other weights on its input, band and low outputs,
 * so one formula in magnitudeAt covers them all.
 */
#include "engine/effects/EqStages.h"

#include "engine/effects/Coefficients.h"
#include "engine/params/Param.h"

#include <complex>

namespace engine {
namespace {

/// Two stages with these dampings make a fourth-order Butterworth cut.
constexpr float kCutDampingFirst = 1.8477458f;
constexpr float kCutDampingSecond = 0.76534516f;
constexpr float kShelfDamping = 1.4142271f;
constexpr float kHighestTuning = 0.49f;

enum class Form { LowCut, LowShelf, Bell, HighShelf, HighCut };

// Fields a form has no use for keep their defaults and must not be read for it: a bell's damping
// stays 0 here because design derives it from the width and the gain.
struct Role {
    Form form;
    Param frequency;
    Param gain{};  ///< shelves and bells
    Param width{}; ///< bells
    float damping = 0.0f;
};

/// By stage id.
constexpr std::array<Role, kEqStageCount> kRoles{{
    {.form = Form::LowCut, .frequency = Param::EqLowCut, .damping = kCutDampingFirst},
    {.form = Form::LowCut, .frequency = Param::EqLowCut, .damping = kCutDampingSecond},
    {.form = Form::LowShelf, .frequency = Param::EqLowShelf, .gain = Param::EqLowGain, .damping = kShelfDamping},
    {.form = Form::Bell, .frequency = Param::EqBell1, .gain = Param::EqBell1Gain, .width = Param::EqBell1Width},
    {.form = Form::Bell, .frequency = Param::EqBell2, .gain = Param::EqBell2Gain, .width = Param::EqBell2Width},
    {.form = Form::HighShelf, .frequency = Param::EqHighShelf, .gain = Param::EqHighGain, .damping = kShelfDamping},
    {.form = Form::HighCut, .frequency = Param::EqHighCut, .damping = kCutDampingFirst},
    {.form = Form::HighCut, .frequency = Param::EqHighCut, .damping = kCutDampingSecond},
}};

float valueOf(Param param, std::span<const float> values) {
    return values[static_cast<std::size_t>(param)];
}

// Both entries of a cut test the same frequency, so its two halves come and go together and the
// slope stays fourth order.
bool isActive(const Role& role, std::span<const float> values) {
    switch (role.form) {
    case Form::LowCut: return eqLowCutActive(valueOf(role.frequency, values));
    case Form::HighCut: return eqHighCutActive(valueOf(role.frequency, values));
    case Form::LowShelf:
    case Form::Bell:
    case Form::HighShelf: return eqGainActive(valueOf(role.gain, values));
    }
    return false;
}

EqBand stage(float g, float k, float m0, float m1, float m2) {
    return {svfTuning(g, k), m0, m1, m2, g, k};
}

EqBand design(const Role& role, std::span<const float> values, float sampleRate) {
    const float g = warp(valueOf(role.frequency, values), sampleRate, kHighestTuning);
    const float k = role.damping;
    if (role.form == Form::LowCut) return stage(g, k, 1.0f, -k, -1.0f);
    if (role.form == Form::HighCut) return stage(g, k, 0.0f, 0.0f, 1.0f);

    // Half the decibels, because shelves and bells reach a squared: 6 dB gives an a of about 1.41
    // and a gain of about 2.
    const float a = decibelsToGain(0.5f * valueOf(role.gain, values));
    if (role.form == Form::LowShelf) return EqBand::lowShelf(g, k, a);
    if (role.form == Form::HighShelf) return stage(g * std::sqrt(a), k, a * a, k * (1.0f - a) * a, 1.0f - a * a);

    // Scaling the damping by the gain makes a cut the mirror image of a boost.
    const float bellDamping = 1.0f / (valueOf(role.width, values) * a);
    return stage(g, bellDamping, 1.0f, bellDamping * (a * a - 1.0f), 0.0f);
}

} // namespace

EqBand EqBand::lowShelf(float g, float k, float amplitude) {
    return stage(g / std::sqrt(amplitude), k, 1.0f, k * (amplitude - 1.0f), amplitude * amplitude - 1.0f);
}

float EqStages::magnitudeAt(float frequency, float sampleRate) const {
    const double warped = warp(frequency, sampleRate, 0.4999f);
    double magnitude = 1.0;
    for (const EqBand& band : std::span(bands).first(count)) {
        // Dividing by g puts the stage's own tuning at s = i. For a bell, poles is then i times k
        // and the sum comes to 1 + (a * a - 1), the full gain, whatever the width.
        const std::complex<double> s(0.0, warped / band.g);
        const std::complex<double> poles = s * s + double{band.k} * s + 1.0;
        magnitude *= std::abs(double{band.m0} + (double{band.m1} * s + double{band.m2}) / poles);
    }
    return static_cast<float>(magnitude);
}

EqStages eqStages(std::span<const float> values, float sampleRate) {
    EqStages stages;
    // Active stages close up at the front while ids remembers their roles: with just the first
    // bell and the high cut in use, ids starts 3, 6, 7 and count is 3.
    for (std::size_t id = 0; id < kRoles.size(); ++id) {
        if (!isActive(kRoles[id], values)) continue;
        stages.bands[stages.count] = design(kRoles[id], values, sampleRate);
        stages.ids[stages.count++] = id;
    }
    return stages;
}

bool hasEqStages(std::span<const float> values) {
    return std::ranges::any_of(kRoles, [values](const Role& role) { return isActive(role, values); });
}

} // namespace engine
