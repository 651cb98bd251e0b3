#include "engine/morph/StrikeNoise.h"

#include "engine/dsp/Math.h"

namespace engine {

namespace {

/// Reads the strike sample between its bytes.
class StrikeReader {
public:
    explicit StrikeReader(const BodyModel& model) : bytes(model.strike) {}

    float operator()(float position) const {
        const int before = std::min(static_cast<int>(position), BodyModel::kStrikeBytes - 2);
        const float from = values[bytes[before]];
        return from + (values[bytes[before + 1]] - from) * (position - static_cast<float>(before));
    }

private:
    const std::array<float, 256>& values = strikeValues();
    std::span<const std::uint8_t> bytes;
};

float playbackStep(double rate, float detune, Rng& rng) {
    return static_cast<float>(BodyModel::kStrikeRate / rate) * (1 + detune * rng.bipolar());
}

} // namespace

void AttackNoise::strike(float hardness, Rng& rng, double rate) {
    const double cutoff = std::min(0.45 * rate, 900 * std::exp2(4.6 * hardness));
    position = 0;
    step = playbackStep(rate, 0.05f, rng);
    coefficient = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / rate));
    lowPassed = 0;
}

void AttackNoise::render(const BodyModel& model, float gain, std::span<float> out) {
    const StrikeReader read(model);
    for (std::size_t i = 0; i < out.size() && position < kEnd; ++i) {
        lowPassed += (read(position) - lowPassed) * coefficient;
        out[i] = lowPassed * gain;
        position += step;
    }
}

void GrainNoise::stop() {
    for (Grain& grain : grains) grain.remaining = 0;
}

GrainNoise::Grain GrainNoise::draw(int delay, Rng& rng, double rate) {
    Grain grain;
    const double milliseconds = 22 + 70 * (0.5 + 0.5 * rng.bipolar());
    grain.remaining = grain.length = static_cast<int>(milliseconds * 0.001 * rate);
    grain.step = playbackStep(rate, 0.12f, rng);
    const float room = std::max(0.0f, BodyModel::kLateBytes - static_cast<float>(grain.length) * grain.step - 4);
    grain.position = BodyModel::kAttackBytes + (0.5f + 0.499f * rng.bipolar()) * room;
    grain.pan = 0.5f + 0.42f * rng.bipolar();
    grain.gain = 0.7f + 0.3f * rng.bipolar();
    grain.delay = std::max(0, delay);
    return grain;
}

void GrainNoise::schedule(bool wanted, int samples, Rng& rng, double rate) {
    // While no grain is wanted the wait runs into debt. The floor keeps it in range and the catching up short.
    constexpr int kDeepestDebt = -(1 << 22);
    while (wanted && wait < samples) {
        const auto free = std::ranges::find_if(grains, [](const Grain& grain) { return grain.remaining <= 0; });
        if (free != grains.end()) *free = draw(wait, rng, rate);
        wait += static_cast<int>((0.01 + 0.012 * (rng.bipolar() + 1)) * rate);
    }
    wait = std::max(kDeepestDebt, wait - samples);
}

void GrainNoise::render(const BodyModel& model, float gain, StereoSpan out) {
    const StrikeReader read(model);
    for (Grain& grain : grains) {
        const int count = std::min(grain.remaining, out.size - grain.delay);
        const float perSample = 1 / static_cast<float>(grain.length);
        const float toRight = gain * grain.gain * grain.pan;
        const float toLeft = gain * grain.gain - toRight;
        const float step = grain.step;
        float position = grain.position;
        float share = static_cast<float>(grain.remaining) * perSample;
        for (int i = grain.delay, end = i + count; i < end; ++i) {
            const float value = read(position) * square(4 * share * (1 - share));
            out.left[i] += value * toLeft;
            out.right[i] += value * toRight;
            position += step;
            share -= perSample;
        }
        grain.position = position;
        grain.remaining -= count;
        grain.delay = 0;
    }
}

} // namespace engine
