/*
 * Applies the last level and tone changes to the stereo signal, in place. The stages carry gains
 * and filter states from one block to the next, so blocks must arrive in order. `OutputStage` runs
 * them with the limiter last, so that it sees the level the others leave; `MasterVolume` stands
 * outside that chain and ramps a gain of its own.
 */
#include "engine/synth/OutputStage.h"

#include "engine/dsp/Math.h"
#include "engine/dsp/OnePole.h"
#include "engine/dsp/Ramp.h"

namespace engine {
namespace {

float cornerAt(float hertz, float sampleRate) {
    return settling(6.2832f * hertz, sampleRate);
}

/// Moves `share` of the way to the target, and gives that move as a ramp over the block.
Ramp<float> glide(double& gain, double target, double share, int samples) {
    const double from = gain;
    gain += (target - gain) * share;
    return {static_cast<float>(from), static_cast<float>(gain), samples};
}

} // namespace

void MasterVolume::process(StereoSpan chunk, float decibels) {
    constexpr float kSilentBelow = -35.9f;
    constexpr float kHeadroom = 0.6f;
    // At -35.9 dB and below the target is a true 0, not the small gain the formula would still
    // give. 0 dB comes out as 0.6.
    const float target = decibels > kSilentBelow ? decibelsToGain(decibels) * kHeadroom : 0;

    Ramp ramp(gain, target, chunk.size);
    for (int i = 0; i < chunk.size; ++i) {
        const float level = ramp.next();
        chunk.left[i] *= level;
        chunk.right[i] *= level;
    }
    gain = target;
}

void ShapeStage::process(StereoSpan block, const Macros& macros, float sampleRate) {
    const double fromNeutral =
        std::abs(gains.low - 1) + std::abs(gains.high - 1) + std::abs(gains.weight) + std::abs(gains.side - 1);
    // The macros being at rest is not enough: leaving before the gains have glided home would make
    // the level jump.
    if (!macros.active() && fromNeutral <= 1e-4) {
        gains = {};
        return;
    }

    constexpr double kGlideSeconds = 0.02;
    // At 48 kHz the glide time is 960 samples, so a block of 96 goes a tenth of the remaining way.
    // The limit of 1 keeps long blocks from overshooting.
    const double share = std::min(1.0, block.size / (kGlideSeconds * sampleRate));
    // Full width raises the side to 1.35, while the other end takes it to 0, which is mono.
    const double width = macros.width > 0 ? 0.35 * macros.width : macros.width;
    Ramp low = glide(gains.low, std::exp2(-0.25 * macros.tone), share, block.size);
    Ramp high = glide(gains.high, std::exp2(0.9 * macros.tone), share, block.size);
    Ramp weight = glide(gains.weight, std::exp2(0.8 * macros.weight) - 1, share, block.size);
    Ramp side = glide(gains.side, 1 + width, share, block.size);

    const float tilt = cornerAt(1000, sampleRate);
    const float shelf = cornerAt(130, sampleRate);
    const auto colour = [&](Channel& channel, float x) {
        const float lows = follow(channel.belowTilt, x, tilt);
        return weight.value * follow(channel.belowShelf, x, shelf) + low.value * lows + high.value * (x - lows);
    };
    for (int i = 0; i < block.size; ++i) {
        // Stepped here, once per sample, because both channels read `value`; stepping inside
        // `colour` would move the ramps twice.
        for (Ramp<float>* gain : {&low, &high, &weight, &side}) gain->next();
        const float l = colour(left, block.left[i]);
        const float r = colour(right, block.right[i]);
        const float mid = (l + r) * 0.5f;
        const float difference = (l - r) * 0.5f * side.value;
        block.left[i] = mid + difference;
        block.right[i] = mid - difference;
    }
}

void MonoLows::process(StereoSpan block, bool on, float sampleRate) {
    constexpr float kSlew = 0.002f;
    constexpr float kOffBelow = 1e-4f;
    if (!on && amount <= kOffBelow) return;

    const float corner = cornerAt(120, sampleRate);
    for (int i = 0; i < block.size; ++i) {
        // When switched on, the first step already lifts `amount` above the limit, so this return
        // belongs to the fade-out.
        if (follow(amount, on ? 1.0f : 0.0f, kSlew) <= kOffBelow) return;
        const float mid = (block.left[i] + block.right[i]) * 0.5f;
        const float side = (block.left[i] - block.right[i]) * 0.5f;
        const float once = side - follow(firstLow, side, corner);
        const float twice = once - follow(secondLow, once, corner);
        const float narrowed = side + (twice - side) * amount;
        block.left[i] = mid + narrowed;
        block.right[i] = mid - narrowed;
    }
}

void DcBlocker::process(StereoSpan block, float sampleRate) {
    // 2 pi times 3 Hz, over the sample rate. The slow follower tracks the offset, which is then
    // subtracted.
    const float threeHertz = 18.8496f / sampleRate;
    float l = offsetLeft;
    float r = offsetRight;
    for (int i = 0; i < block.size; ++i) {
        block.left[i] -= follow(l, block.left[i], threeHertz);
        block.right[i] -= follow(r, block.right[i], threeHertz);
    }
    offsetLeft = l;
    offsetRight = r;
}

void SoftLimiter::process(StereoSpan block, float sampleRate) {
    constexpr float kReleaseSeconds = 0.12f;
    constexpr float kAbsurd = 1e6f; // one such sample must not hold the gain down for seconds
    const float release = std::exp(-1 / (kReleaseSeconds * sampleRate));

    float over = excess;
    for (int i = 0; i < block.size; ++i) {
        const float level = std::max(std::abs(block.left[i]), std::abs(block.right[i]));
        over = std::max(over * release, level - 1);
        if (over <= 1e-5f) continue;
        // A level of 2 means `over` is 1: the gain is (0.5 * tanh(2) + 1) / 2, about 0.74, and the
        // peak comes out near 1.48. For a tiny excess the gain is almost 1, so limiting sets in
        // smoothly.
        const float gain = (0.5f * std::tanh(2 * over) + 1) / (over + 1);
        block.left[i] *= gain;
        block.right[i] *= gain;
        if (over + 1 >= kAbsurd) over = 0;
    }
    excess = over;
}

} // namespace engine
