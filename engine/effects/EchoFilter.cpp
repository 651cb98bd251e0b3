/*
 * Filters one sample of an echo and then takes away its DC. The coefficients sit in a Tuning that
 * is worked out beforehand and passed in with each sample, so the filter itself holds only signal
 * state. filtered runs the stages that the kind needs, and its result is kept in output, from
 * which blocked subtracts the slow mean.
 */
#include "engine/effects/EchoFilter.h"

#include "engine/effects/Coefficients.h"

namespace engine {
namespace {

/// The 24 dB kinds resonate in their first stage only.
constexpr float kSecondDamping = 1.8478f;

float highPass(float x, Svf<float>& stage, const SvfTuning& tuning, float damping) {
    const auto [band, low] = stage.process(x, tuning);
    return x - damping * band - low;
}

} // namespace

EchoFilter::Tuning::Tuning(DelayFilter filter, const Settings& settings, float sampleRate) : kind(filter) {
    if (kind == DelayFilter::Soft) {
        softPole = onePole(800.0f * std::exp2(4.2f * settings.tone), sampleRate);
        dcPole = slowPole(120.0f, sampleRate); // High enough to thin the repeats as they darken.
        return;
    }
    const float g = warp(settings.cutoff, sampleRate);
    dcPole = slowPole(18.0f, sampleRate);
    // Falls from 1.41 at resonance 0 to 0.3 at 1; less damping means a higher peak.
    damping = 1.4142f * std::exp2(-2.237f * settings.resonance);
    first = svfTuning(g, damping);
    second = svfTuning(g, kSecondDamping);
    // The trim sets in at a resonance of about 0.22, where damping drops below 1, and ends at
    // 0.55. Band and Notch already scale their band output by the damping, which cancels its peak.
    if (kind != DelayFilter::Band && kind != DelayFilter::Notch) feedbackTrim = std::sqrt(std::min(damping, 1.0f));
}

float EchoFilter::process(float x, const Tuning& tuning) {
    output = filtered(x, tuning);
    return blocked(tuning);
}

float EchoFilter::processFrom(const EchoFilter& other, const Tuning& tuning) {
    // The other side must have processed this sample first, or its previous value would be taken.
    output = other.output;
    return blocked(tuning);
}

float EchoFilter::blocked(const Tuning& tuning) {
    return output - follow(dc, output, tuning.dcPole);
}

float EchoFilter::filtered(float x, const Tuning& tuning) {
    auto& [first, second] = stages;
    switch (tuning.kind) {
    case DelayFilter::Soft: return follow(output, x, tuning.softPole);
    case DelayFilter::Lp12: return first.process(x, tuning.first).low;
    case DelayFilter::Lp24: return second.process(first.process(x, tuning.first).low, tuning.second).low;
    case DelayFilter::Hp12: return highPass(x, first, tuning.first, tuning.damping);
    case DelayFilter::Hp24:
        return highPass(highPass(x, first, tuning.first, tuning.damping), second, tuning.second, kSecondDamping);
    case DelayFilter::Band: return tuning.damping * first.process(x, tuning.first).band;
    case DelayFilter::Notch: return x - tuning.damping * first.process(x, tuning.first).band;
    }
    return x;
}

} // namespace engine
