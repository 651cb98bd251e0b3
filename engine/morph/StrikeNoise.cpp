/*
 * Turns a body's strike bytes into noise with two players that share one way of interpolating.
 * AttackNoise is armed by strike, then writes low-passed samples until its segment ends.
 * GrainNoise mixes up to four windowed grains into a stereo chunk. Its schedule must run before
 * render with the same sample count, since a new grain's delay is an offset into that very chunk.
 */
#include "engine/morph/StrikeNoise.h"

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Math.h"

namespace engine {

namespace {

/// Reads the strike sample between its bytes.
class StrikeReader {
public:
    explicit StrikeReader(const BodyModel& model) : bytes(model.strike) {}

    float operator()(float position) const {
        // The position must not be negative; the upper limit keeps the byte after it inside the
        // strike.
        const int before = std::min(static_cast<int>(position), BodyModel::kStrikeBytes - 2);
        const float from = values[bytes[before]];
        return from + (values[bytes[before + 1]] - from) * (position - static_cast<float>(before));
    }

private:
    const std::array<float, 256>& values = strikeValues();
    std::span<const std::uint8_t> bytes;
};

// The step counts strike bytes per output sample: at twice the strike's rate, a draw of 0 gives
// 0.5.
float playbackStep(double rate, float detune, Rng& rng) {
    return static_cast<float>(BodyModel::kStrikeRate / rate) * (1 + detune * rng.bipolar());
}

} // namespace

void AttackNoise::strike(float hardness, Rng& rng, double rate) {
    // Hardness 0 gives 900 Hz and hardness 1 about 21.8 kHz, which a 44.1 kHz output limits to
    // 19845 Hz.
    const double cutoff = std::min(0.45 * rate, 900 * std::exp2(4.6 * hardness));
    position = 0;
    step = playbackStep(rate, 0.05f, rng);
    coefficient = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / rate));
    lowPassed = 0;
}

void AttackNoise::render(const BodyModel& model, float gain, std::span<float> out) {
    const StrikeReader read(model);
    // Samples after the end of the attack are not written, so out keeps there whatever the caller
    // put in it.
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
    // The start may vary only as far as the whole grain, at the step just drawn, still fits the
    // late segment. A grain too long for it gets no room and starts at the first late byte.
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
        // With all slots busy the grain is skipped, yet the wait still grows, so the loop ends.
        // After a debt, up to four grains start at delay 0 and the remaining turns only work it
        // off.
        if (free != grains.end()) *free = draw(wait, rng, rate);
        wait += static_cast<int>((0.01 + 0.012 * (rng.bipolar() + 1)) * rate);
    }
    wait = std::max(kDeepestDebt, wait - samples);
}

void GrainNoise::render(const BodyModel& model, float gain, StereoSpan out) {
    constexpr int kLastBefore = BodyModel::kStrikeBytes - 2;
    const StrikeReader read(model);
    const std::array<float, 256>& values = strikeValues();
    for (Grain& grain : grains) {
        const int count = std::min(grain.remaining, out.size - grain.delay);
        const float perSample = 1 / static_cast<float>(grain.length);
        const float toRight = gain * grain.gain * grain.pan;
        const float toLeft = gain * grain.gain - toRight;
        const float step = grain.step;
        float position = grain.position;
        // Taken afresh from remaining in each chunk, so rounding from the repeated subtraction
        // does not build up over a grain. The window made from it is 0 at shares 1 and 0, 1 at
        // 0.5, and 0.5625 at 0.25.
        float share = static_cast<float>(grain.remaining) * perSample;
        const auto one = [&](int i) {
            const float value = read(position) * square(4 * share * (1 - share));
            out.left[i] += value * toLeft;
            out.right[i] += value * toRight;
            position += step;
            share -= perSample;
        };

        // Four samples a register, on the chunk's own groups of four so that the grains' sums meet whole. The read
        // position still advances one sample at a time, exactly as it does alone.
        int i = grain.delay;
        // With a delay of 6 and a count of 100, samples 6 and 7 go singly, 8 to 103 in fours, and
        // 104 and 105 singly.
        const int end = i + count;
        for (; i < end && i % 4 != 0; ++i) one(i);
        for (; i + 4 <= end; i += 4) {
            const float p1 = position + step;
            const float p2 = p1 + step;
            const float p3 = p2 + step;
            const float s1 = share - perSample;
            const float s2 = s1 - perSample;
            const float s3 = s2 - perSample;
            const Float4 at{position, p1, p2, p3};
            const Float4 shares{share, s1, s2, s3};
            position = p3 + step;
            share = s3 - perSample;

            const Int4 whole = toInt(at);
            // The limit must match the one in StrikeReader, or a grain would change its curve
            // between single samples and groups.
            const Int4 before = whole > kLastBefore ? Int4{} + kLastBefore : whole;
            const auto byte = [&](int lane, int next) { return values[model.strike[before[lane] + next]]; };
            const Float4 low{byte(0, 0), byte(1, 0), byte(2, 0), byte(3, 0)};
            const Float4 high{byte(0, 1), byte(1, 1), byte(2, 1), byte(3, 1)};
            const Float4 window = 4 * shares * (1 - shares);
            const Float4 value = (low + (high - low) * (at - toFloat(before))) * (window * window);
            store4(out.left + i, load4(out.left + i) + value * toLeft);
            store4(out.right + i, load4(out.right + i) + value * toRight);
        }
        for (; i < end; ++i) one(i);

        grain.position = position;
        grain.remaining -= count;
        grain.delay = 0;
    }
}

} // namespace engine
