/*
 * Excites a bank of modes and mixes what rings into a voice's output. `strike` sets up the pulse
 * and the attack noise; each `process` call then gathers the voice, the grains and the attack into
 * one mono drive, sends it through the modes beside the pulse, and adds the result to left and
 * right. The pulse position, the time since the strike and the fading envelope carry over from
 * chunk to chunk.
 */
#include "engine/morph/Body.h"

#include "engine/core/Sizes.h"
#include "engine/dsp/Math.h"

namespace engine {

namespace {

using Chunk = std::array<float, kChunkSamples>;

/// The recording's noise over time: it swells to its peak and then dies away.
float residualShape(const BodyModel& model, float seconds) {
    // Starts at a quarter and reaches 1 at the peak, where the decay takes over without a jump. A
    // peak time of 0 skips this branch, and with it the division.
    if (seconds < model.residualPeak) return 0.25f + 0.75f * seconds / model.residualPeak;
    return std::exp(-kLog60Db * (seconds - model.residualPeak) / model.residualDecay);
}

} // namespace

double strikePulseSeconds(const BodyModel& model, float hardness) {
    // A purely struck body at hardness 1 gets about 0.09 ms, a fully tonal one at hardness 0 gets
    // 4.25 ms.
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
    // A pulse of one sample would hold only the zero at the start of the cosine; two samples give
    // 0 and then the full strength.
    pulseLeft = pulseLength = std::max(2, static_cast<int>(strikePulseSeconds(model, hardness) * rate));
    attack.strike(hardness, rng, rate);
    if (model.modes == 0) attack.stop();
    modes.strike(model, rng);
    sinceStrike = 0;
}

float Body::grainLevel(const BodyModel& model, const Controls& controls, float excite, int samples) {
    constexpr float kLongestRelease = 90;
    const auto seconds = static_cast<float>(samples / controls.rate);
    // True only for the first chunk after a strike, since the time is added below. From there the
    // envelope holds until a release shorter than `kLongestRelease` arrives; `kHeld` lies above
    // it.
    if (sinceStrike == 0)
        envelope = excite;
    else if (controls.release < kLongestRelease)
        envelope *= std::exp(-kLog60Db * seconds / controls.release);
    sinceStrike += seconds;

    // The floor of 0.5 keeps a tonal body's grains audible when strike has fully replaced drive.
    const float blown = controls.level * model.tonalShare * model.resonatorGain * std::max(0.5f, drivenShare);
    if (model.tonalShare >= 1) return blown;
    return blown + (1 - model.tonalShare) * envelope * residualShape(model, sinceStrike);
}

void Body::renderPulse(std::span<float> pulse, float strength) {
    const auto length = static_cast<float>(pulseLength);
    // Dividing by the length keeps the sum the same for short and long pulses. `pulseLeft` lets a
    // pulse longer than a chunk resume where it stopped.
    for (std::size_t i = 0; i < pulse.size() && pulseLeft > 0; ++i, --pulseLeft)
        pulse[i] = (1 - std::cos(kTwoPiF * (1 - static_cast<float>(pulseLeft) / length))) * strength / length;
}

void Body::process(const BodyModel& model, std::span<const float> input, std::span<float> left, std::span<float> right,
                   const Controls& controls, Rng& rng) {
    if (model.modes == 0) return;
    const auto samples = static_cast<int>(input.size());
    modes.tune(model, {controls.pitch, controls.release, controls.shift, controls.strikeAmount}, controls.rate);

    // Strike and drive trade places at equal power.
    if (controls.strikeAmount != tradedAmount) {
        tradedAmount = controls.strikeAmount;
        // At 0.5 both shares are about 0.707, and their squares still sum to 1. `grainLevel` reads
        // `drivenShare`, so this has to come first.
        struckShare = std::sin(kPiF / 2 * tradedAmount);
        drivenShare = std::cos(kPiF / 2 * tradedAmount);
    }
    const float excite = struckShare * model.strikeGain;

    Chunk ownLeft{};
    Chunk ownRight{};
    const StereoSpan own{ownLeft.data(), ownRight.data(), samples};
    const float level = grainLevel(model, controls, excite, samples);
    grains.schedule(controls.grainAmount > 0 && level > 0.0001f, samples, rng, controls.rate);
    if (controls.grainAmount > 0) grains.render(model, model.lateLevel * level * controls.grainAmount * 1.8f, own);

    Chunk knock{};
    attack.render(model, model.attackLevel * excite * 0.9f, std::span(knock).first(samples));

    // Whole registers: the chunks are zero past the samples, and only the samples are read later.
    Chunk voice{};
    std::ranges::copy(input, voice.begin());
    Chunk drive{};
    const float driveGain = drivenShare * model.resonatorGain;
    // The last register may reach three samples past the end, so `kChunkSamples` has to be a
    // multiple of 4.
    for (int i = 0; i < samples; i += 4) {
        const Float4 half = 0.5f * load4(&knock[i]);
        const Float4 noiseLeft = load4(&ownLeft[i]);
        const Float4 noiseRight = load4(&ownRight[i]);
        store4(&drive[i], load4(&voice[i]) * driveGain + (noiseLeft + noiseRight) * 1.4f + half);
        store4(&ownLeft[i], noiseLeft + half);
        store4(&ownRight[i], noiseRight + half);
    }

    Chunk pulse{};
    // Read before `renderPulse` counts down, or the chunk holding the pulse's tail would be taken
    // for one without a pulse.
    const bool pulsed = pulseLeft > 0;
    renderPulse(std::span(pulse).first(samples), excite * (1 - 0.5f * model.tonalShare) * 0.95f);
    modes.process(drive.data(), pulsed ? pulse.data() : nullptr, own);

    const float gain = controls.bodyGain;
    Float4 loudest{};
    for (int i = 0; i < samples; i += 4) loudest = max(loudest, abs(load4(&ownLeft[i])) + abs(load4(&ownRight[i])));
    for (int i = 0; i < samples; ++i) {
        left[i] += ownLeft[i] * gain;
        right[i] += ownRight[i] * gain;
    }
    const float peak = std::max(std::max(loudest[0], loudest[1]), std::max(loudest[2], loudest[3]));
    // Falls by a tenth per chunk, whatever the chunk's length: after 22 silent chunks about a
    // tenth of the peak is left.
    outputPeak = std::max(0.9f * outputPeak, gain * peak);
}

} // namespace engine
