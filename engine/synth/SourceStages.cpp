/*
 * Filters, lifts, bridges and adds to chunks of audio, each stage carrying over the few values it
 * needs to join one chunk to the next. Vector loops run over the whole chunk whatever `n` is, so
 * what is carried over is picked at sample n - 1, and `n` must be at least 1.
 */
#include "engine/synth/SourceStages.h"

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Math.h"

namespace engine {
namespace {

constexpr double kDeclickSeconds = 0.0008;
constexpr float kInaudibleOffset = 1e-5f;

// What smooths a rising edge of 2 at phase 0 over one sample on each side.
double edgeResidue(double phase, double increment) {
    // With an increment of 0.01, phase 0.995 gives 0.25 and phase 0.005 gives -0.25, so a step
    // from -1 to 1 passes through -0.75 and 0.75.
    if (phase < increment) return -square(1.0 - phase / increment);
    if (phase > 1.0 - increment) return square(1.0 + (phase - 1.0) / increment);
    return 0.0;
}

// low = kept x low + (1 - kept) x input, four samples at a time. Returns the lows it took out.
Chunk subtractLows(Chunk& audio, float low, float kept) {
    const Float4 carried{kept, square(kept), square(kept) * kept, square(square(kept))};
    Chunk lows;
    Float4 before = splat(low);
    for (int i = 0; i < kChunkSamples; i += 4) {
        const Float4 input = load4(&audio[i]);
        Float4 sums = input * (1.0f - kept);
        // Two shifted additions build the running sum within the four lanes: the first adds each
        // left neighbour times `kept`, the second the pairs before that times its square. The last
        // sum before these four then joins with powers 1 to 4.
        sums += delayed<1>(Float4{}, sums) * carried[0];
        sums += delayed<2>(Float4{}, sums) * carried[1];
        sums += before * carried;
        store4(&lows[i], sums);
        store4(&audio[i], input - sums);
        before = shuffle<3, 3, 3, 3>(sums);
    }
    return lows;
}

} // namespace

void LowCut::process(StereoChunk& audio, float corner, int n) {
    const float kept = std::exp(-kTwoPiF * corner);
    left = subtractLows(audio.left, left, kept)[n - 1];
    right = subtractLows(audio.right, right, kept)[n - 1];
}

void TrebleLift::add(const StereoChunk& input, StereoChunk& output, int n) {
    add(input.left, left, output.left, n);
    add(input.right, right, output.right, n);
}

void TrebleLift::add(const Chunk& input, LastInputs& last, Chunk& output, int n) {
    Float4 earlier{0.0f, 0.0f, last[0], last[1]};
    for (int i = 0; i < kChunkSamples; i += 4) {
        const Float4 now = load4(&input[i]);
        // The taps add up to 1 (1.21 - 2 x 0.105), so a steady input is added unchanged, while one
        // that flips sign every sample is added at 1.42 times its size.
        const Float4 lifted = 1.21f * delayed<1>(earlier, now) - 0.105f * (now + delayed<2>(earlier, now));
        store4(&output[i], load4(&output[i]) + lifted);
        earlier = now;
    }
    // A chunk of one sample has no second-last input, so the previous chunk's last one takes that
    // place.
    last = {n > 1 ? input[n - 2] : last[1], input[n - 1]};
}

void Declicker::process(StereoChunk& audio, double sampleRate, int n) {
    if (jumped) {
        // The first sample lands where the last one ended: after 0.3, a new start at -0.1 gets an
        // offset of 0.4.
        offsetLeft = lastLeft - audio.left[0];
        offsetRight = lastRight - audio.right[0];
        jumped = false;
    }
    if (offsetLeft != 0.0f || offsetRight != 0.0f) {
        const auto kept = static_cast<float>(std::exp(-1.0 / (kDeclickSeconds * sampleRate)));
        for (int i = 0; i < n; ++i, offsetLeft *= kept, offsetRight *= kept) {
            audio.left[i] += offsetLeft;
            audio.right[i] += offsetRight;
        }
        if (std::abs(offsetLeft) + std::abs(offsetRight) < kInaudibleOffset) offsetLeft = offsetRight = 0.0f;
    }
    // Taken with the offset included, so a jump during a fade starts from the level that was put
    // out.
    lastLeft = audio.left[n - 1];
    lastRight = audio.right[n - 1];
}

void SubOscillator::add(StereoChunk& audio, double increment, float amplitude, int n) {
    if (amplitude <= 0.0f) {
        phase += n * increment;
        phase -= static_cast<int>(phase);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const bool high = phase < 0.5;
        // The phase counted from the falling edge at 0.5: phase 0.495 becomes 0.995, just before
        // that edge.
        const double sinceFall = high ? phase + 0.5 : phase - 0.5;
        const double wave = (high ? 1.0 : -1.0) + edgeResidue(phase, increment) - edgeResidue(sinceFall, increment);
        audio.left[i] += static_cast<float>(wave) * amplitude;
        audio.right[i] += static_cast<float>(wave) * amplitude;
        phase += increment;
        if (phase >= 1.0) phase -= 1.0;
    }
}

void addNoise(StereoChunk& audio, float amplitude, Rng& rng, int n) {
    if (amplitude <= 0.0f) return;
    for (int i = 0; i < n; ++i) {
        const float noise = rng.bipolar() * amplitude;
        audio.left[i] += noise;
        audio.right[i] += noise;
    }
}

} // namespace engine
