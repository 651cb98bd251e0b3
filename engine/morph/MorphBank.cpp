/*
 * Colours a stereo chunk in place with moving bell filters and evens out the loudness change they
 * cause. While active, process reads the next imprint frame, aims the bells at it and filters.
 * Only then does the level match pick the gain that the following chunk will ramp to. Once the
 * gate has closed, an inactive bank returns at once, and the next active chunk starts from flushed
 * state.
 */
#include "engine/morph/MorphBank.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kGateSeconds = 0.004f;
constexpr float kAmountSeconds = 0.02f;
constexpr float kRestartSeconds = 0.0015f;
constexpr float kMeterSeconds = 0.06f;
constexpr float kMatchSeconds = 0.03f;
constexpr float kLowestContour = -2; // log2 amplitude: the tail of a recording ducks the sound by 12 dB at most
constexpr float kWidestCorrection = 3;

} // namespace

// Must run after filter, whose gain ramp has just ended at the old target, so that is where the
// next ramp begins. On near silence the target stays put. If the bells leave a quarter of the
// energy, lost is 0.5 * log2(4) = 1, a doubling of amplitude.
void MorphBank::LevelMatch::aim(float contour, float coefficient) {
    correction = target;
    if (energyIn <= 1e-9f) return;
    const float lost = 0.5f * std::log2(energyIn / std::max(1e-5f * energyIn, energyOut));
    target += (std::clamp(lost + contour, -kWidestCorrection, kWidestCorrection) - target) * coefficient;
}

void MorphBank::setSampleRate(double rate) {
    // The flag matters on the first call: a rate of 44100 equals the default and would leave the
    // bells unsolved.
    if (!solved || static_cast<float>(rate) != sampleRate) {
        sampleRate = static_cast<float>(rate);
        bells.solve(sampleRate);
        solved = true;
    }
    flush();
}

void MorphBank::flush() {
    bells.clear();
    match = {};
    smoothed = {};
    mix = 0;
    gate = 0;
}

void MorphBank::restart() {
    reader.rewind();
    restarted = true;
}

float MorphBank::approach(float seconds, int samples) const {
    // For 20 ms at 48 kHz, 64 samples give 1 - exp(-64 / 960), about 0.065.
    return -std::expm1(-static_cast<float>(samples) / (seconds * sampleRate));
}

void MorphBank::process(std::span<float> left, std::span<float> right, const ImprintSlot::Play& play,
                        const Settings& settings) {
    const auto samples = static_cast<int>(left.size());
    const bool active = settings.amount > 0 && settings.mode != MorphMode::Off && play.frames >= 2;
    if (samples == 0 || (!active && gate <= 0)) return;

    // The mix starts at its goal because the gate, opening from 0, already fades the sound in.
    if (gate <= 0) {
        flush();
        mix = settings.amount;
    } else {
        mix += ((active ? settings.amount : 0) - mix) * approach(kAmountSeconds, samples);
    }

    ImprintReader::Reading reading;
    if (active) {
        const double seconds = samples / static_cast<double>(sampleRate);
        reading = reader.read(play, settings.mode == MorphMode::Loop, settings.speed, settings.grain, seconds);
        playPosition.store(reading.progress, std::memory_order_relaxed);
    }
    aimBells(reading.bands, settings, samples);
    filter(left, right, active);
    match.aim(std::max(kLowestContour, reading.frameLevel) * mix, approach(kMatchSeconds, samples));
}

void MorphBank::aimBells(const BandLevels& targets, const Settings& settings, int samples) {
    // Grain needs quick bands, or its scatter would be smoothed away.
    const float seconds = restarted ? kRestartSeconds : (1 - 0.7f * settings.grain) * settings.smoothMs * 0.0005f;
    // At 12 ms of smoothing the time constant is 6 ms, or 1.8 ms with full grain; a restart
    // shortens it for one chunk only.
    const float coefficient = approach(seconds, samples);
    restarted = false;

    BandLevels levels{};
    for (int band = 0; band < kNumBands; ++band) {
        smoothed[band] += (targets[band] - smoothed[band]) * coefficient;
        levels[band] = mix * smoothed[band];
    }
    bells.aim(levels, settings.toneShift, samples);
}

void MorphBank::filter(std::span<float> left, std::span<float> right, bool active) {
    const float meterCoefficient = approach(kMeterSeconds, 1);
    const float gateStep = (active ? 1.0f : -1.0f) / (kGateSeconds * sampleRate);
    // A constant factor per sample makes the ramp straight in log2 and ends it at target, so
    // chunks join without a step.
    const float gainStep = std::exp2((match.target - match.correction) / static_cast<float>(left.size()));
    float gain = std::exp2(match.correction);

    for (std::size_t i = 0; i < left.size(); ++i) {
        const Float4 dry{left[i], right[i]};
        const Float4 wet = bells.process(dry);
        match.listen(0.5f * (dry[0] + dry[1]), 0.5f * (wet[0] + wet[1]), meterCoefficient);
        gain *= gainStep;
        gate = std::clamp(gate + gateStep, 0.0f, 1.0f);
        const Float4 output = dry + (wet * gain - dry) * gate;
        left[i] = output[0];
        right[i] = output[1];
    }
}

} // namespace engine
