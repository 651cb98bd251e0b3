#include "engine/morph/Body.h"

#include "engine/dsp/Math.h"
#include "engine/synth/Sizes.h"

namespace engine {

namespace {

using Chunk = std::array<float, kChunkSamples>;

/// The recording's noise over time: it swells to its peak and then dies away.
float residualShape(const BodyModel& model, float seconds) {
    if (seconds < model.residualPeak) return 0.25f + 0.75f * seconds / model.residualPeak;
    return std::exp(-kLog60Db * (seconds - model.residualPeak) / model.residualDecay);
}

} // namespace

double strikePulseSeconds(const BodyModel& model, float hardness) {
    return (1 + 1.5 * model.tonalShare) * 0.0017 * std::exp2(-4.2 * clamp01(hardness));
}

void Body::reset() {
    modes.silence();
    attack.stop();
    grains.stop();
    pulseLeft = pulseLength = 0;
    outputPeak = 0;
}

void Body::strike(const BodyModel& model, float hardness, Rng& rng, double rate) {
    pulseLeft = pulseLength = std::max(2, static_cast<int>(strikePulseSeconds(model, hardness) * rate));
    attack.strike(hardness, rng, rate);
    if (model.modes == 0) attack.stop();
    modes.strike(model, rng);
    sinceStrike = 0;
}

float Body::grainLevel(const BodyModel& model, const Controls& controls, float excite, float drivenShare, int samples) {
    constexpr float kLongestRelease = 90;
    const auto seconds = static_cast<float>(samples / controls.rate);
    if (sinceStrike == 0)
        envelope = excite;
    else if (controls.release < kLongestRelease)
        envelope *= std::exp(-kLog60Db * seconds / controls.release);
    sinceStrike += seconds;

    const float blown = controls.level * model.tonalShare * model.resonatorGain * std::max(0.5f, drivenShare);
    if (model.tonalShare >= 1) return blown;
    return blown + (1 - model.tonalShare) * envelope * residualShape(model, sinceStrike);
}

void Body::renderPulse(std::span<float> pulse, float strength) {
    const auto length = static_cast<float>(pulseLength);
    for (std::size_t i = 0; i < pulse.size() && pulseLeft > 0; ++i, --pulseLeft)
        pulse[i] = (1 - std::cos(kTwoPiF * (1 - static_cast<float>(pulseLeft) / length))) * strength / length;
}

void Body::process(const BodyModel& model, std::span<const float> input, std::span<float> left, std::span<float> right,
                   const Controls& controls, Rng& rng) {
    if (model.modes == 0) return;
    const auto samples = static_cast<int>(input.size());
    modes.tune(model, {controls.pitch, controls.release, controls.shift, controls.strikeAmount}, controls.rate);

    // Strike and drive trade places at equal power.
    const float excite = std::sin(kPiF / 2 * controls.strikeAmount) * model.strikeGain;
    const float drivenShare = std::cos(kPiF / 2 * controls.strikeAmount);

    Chunk ownLeft{};
    Chunk ownRight{};
    const StereoSpan own{ownLeft.data(), ownRight.data(), samples};
    const float level = grainLevel(model, controls, excite, drivenShare, samples);
    grains.schedule(controls.grainAmount > 0 && level > 0.0001f, samples, rng, controls.rate);
    if (controls.grainAmount > 0) grains.render(model, model.lateLevel * level * controls.grainAmount * 1.8f, own);

    Chunk knock{};
    attack.render(model, model.attackLevel * excite * 0.9f, std::span(knock).first(samples));

    Chunk drive{};
    const float driveGain = drivenShare * model.resonatorGain;
    for (int i = 0; i < samples; ++i) {
        drive[i] = input[i] * driveGain + (ownLeft[i] + ownRight[i]) * 1.4f + 0.5f * knock[i];
        ownLeft[i] += 0.5f * knock[i];
        ownRight[i] += 0.5f * knock[i];
    }

    Chunk pulse{};
    const bool pulsed = pulseLeft > 0;
    renderPulse(std::span(pulse).first(samples), excite * (1 - 0.5f * model.tonalShare) * 0.95f);
    modes.process(drive.data(), pulsed ? pulse.data() : nullptr, own);

    const float gain = controls.bodyGain;
    float loudest = 0;
    for (int i = 0; i < samples; ++i) {
        left[i] += ownLeft[i] * gain;
        right[i] += ownRight[i] * gain;
        loudest = std::max(loudest, std::abs(ownLeft[i]) + std::abs(ownRight[i]));
    }
    outputPeak = std::max(0.9f * outputPeak, gain * loudest);
}

} // namespace engine
