/*
 * Sweeps a chain of all-pass filters on each side and blends it with the input, which cancels the
 * frequencies that the chain turns by half a cycle. One LFO phase carries on from chunk to chunk
 * and drives both sides, while each side keeps its own filter and feedback state.
 */
#include "engine/effects/Phaser.h"

#include "engine/effects/Coefficients.h"

namespace engine {
namespace {

constexpr float kCentreHz = 700.0f;
constexpr float kSweepOctaves = 2.4f;
constexpr float kMostFeedback = 0.85f;
constexpr float kRightLead = 0.25f;
constexpr int kSamplesPerCoefficient = 8;

} // namespace

void Phaser::process(StereoSpan chunk, const Settings& settings, float mix) {
    // The notches are deepest where dry and all-passed signal meet half and half.
    const float wetLeft = 0.5f * mix * (1.0f - std::max(settings.pan, 0.0f));
    // At a pan of -0.5 the left keeps 0.5 * mix and the right drops to 0.25 * mix.
    const float wetRight = 0.5f * mix * (1.0f + std::min(settings.pan, 0.0f));
    const float feedback = settings.feedback * kMostFeedback;
    const float phaseStep = settings.rate / sampleRate;

    float coefficientLeft = 0.0f;
    float coefficientRight = 0.0f;
    for (int i = 0; i < chunk.size; ++i) {
        lfoPhase += phaseStep;
        if (lfoPhase >= 1.0f) lfoPhase -= 1.0f;
        // i is 0 at the start of every chunk, so both coefficients are set before their first use.
        if (i % kSamplesPerCoefficient == 0) {
            coefficientLeft = coefficientAt(lfoPhase, settings.depth);
            coefficientRight = coefficientAt(wrapped(lfoPhase + kRightLead), settings.depth);
        }
        chunk.left[i] += (left.allPassed(chunk.left[i], coefficientLeft, feedback) - chunk.left[i]) * wetLeft;
        chunk.right[i] += (right.allPassed(chunk.right[i], coefficientRight, feedback) - chunk.right[i]) * wetRight;
    }
}

float Phaser::coefficientAt(float phase, float depth) const {
    const float t = warp(kCentreHz * std::exp2(triangleWave(phase) * depth * kSweepOctaves), sampleRate);
    return (t - 1.0f) / (t + 1.0f);
}

float Phaser::Channel::allPassed(float x, float coefficient, float feedback) {
    // The feedback is the last stage's output from one sample ago, already saturated.
    float signal = x + fedBack * feedback;
    for (float& state : stages) {
        const float output = coefficient * signal + state;
        state = signal - coefficient * output;
        signal = output;
    }
    fedBack = saturate(signal);
    return signal;
}

} // namespace engine
