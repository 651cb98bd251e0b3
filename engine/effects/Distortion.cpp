/*
 * Bends both channels with the chosen curve, one chunk at a time. Distortion::process turns the
 * settings into one Voicing for the chunk, and each Channel then takes every sample through
 * shaping, DC removal, the tone low-pass, loudness and the dry/wet blend. For some kinds shaped
 * splits the input and bends only a part of it. throughCurve and crushed remember the last input
 * and its antiderivative for the next sample's mean; the two must belong to the same curve, so a
 * new kind goes through enter first.
 */
#include "engine/effects/Distortion.h"

#include "engine/effects/Coefficients.h"
#include "engine/effects/DistortionCurves.h"

namespace engine {
namespace {

constexpr float kToneSmoothingSeconds = 0.01f;
// Smoothing nears its target by ever smaller steps and may stop just short of it, while the tone
// filter opens only at 1 or more.
constexpr float kToneSnap = 0.0001f;
constexpr float kCrushRange = 1.5f;

/// Below these input steps the difference quotient drowns in rounding, and the curve itself is used.
constexpr float kSmallestStep = 0.001f;
constexpr float kSmallestCrushStep = 1e-6f;

/// Tape boosts the highs 2.6 times in front of its curve and takes them down again behind it.
constexpr float kEmphasis = 1.6f;
constexpr float kDeEmphasis = 0.3846f;

} // namespace

struct Distortion::Voicing {
    DistortionType kind;
    Poles poles;
    float inputGain;
    float exciterAmount;
    curves::Quantizer quantizer;
    float holdPeriod; ///< samples
    bool toneOpen;
    float tonePole;
    float loudness;
    float mix;
};

void Distortion::prepare(float rate) {
    sampleRate = rate;
    const float highs = onePole(2600.0f, rate);
    // The deEmphasis pole is worked out so that the low-pass behind Tape's curve undoes the one in
    // front. With a straight line for a curve the two would cancel, but for the rounding of
    // kDeEmphasis, which is 1 / 2.6.
    poles = {.highs = highs,
             .mids = onePole(620.0f, rate),
             .lows = onePole(220.0f, rate),
             .deEmphasis = highs * kDeEmphasis / (1.0f - (1.0f - kDeEmphasis) * highs),
             .dc = slowPole(12.0f, rate)};
}

void Distortion::flush() {
    left = right = {};
    // With no kind set, the next process calls enter, which finds the antiderivative at zero
    // input. A plain zero would not do: Tape's is 1 there, so a first driven input of 0.1 would
    // give about 1.005 / 0.1 = 10 instead of 0.05.
    kind.reset();
}

void Distortion::process(StereoSpan chunk, const Settings& settings, float mix) {
    if (kind != settings.kind) {
        kind = settings.kind;
        left.enter(settings.kind);
        right.enter(settings.kind);
    }
    const float elapsed = static_cast<float>(chunk.size) / sampleRate;
    follow(smoothedTone, settings.tone, settling(elapsed, kToneSmoothingSeconds));
    if (std::abs(settings.tone - smoothedTone) < kToneSnap) smoothedTone = settings.tone;

    // Tone 0 puts the cutoff at 350 Hz and tone 1 near 19.5 kHz; the cap keeps it under half of a
    // low sample rate.
    const float toneCutoff = std::min(350.0f * std::exp2(5.8f * smoothedTone), 0.45f * sampleRate);
    // From 18 kHz at drive 0 down to about 980 Hz at drive 1. The cap keeps holdPeriod at one
    // sample or more.
    const float holdRate = std::min(18000.0f * std::exp2(-4.2f * settings.drive), sampleRate);
    const Voicing voicing{.kind = settings.kind,
                          .poles = poles,
                          .inputGain = curves::inputGain(settings.kind, settings.drive),
                          .exciterAmount = curves::exciterAmount(settings.drive),
                          .quantizer = curves::Quantizer(settings.drive),
                          .holdPeriod = sampleRate / holdRate,
                          .toneOpen = smoothedTone >= 1.0f,
                          .tonePole = onePole(toneCutoff, sampleRate),
                          .loudness = curves::loudness(settings.kind, settings.drive),
                          .mix = mix};
    left.process({chunk.left, chunk.left + chunk.size}, voicing);
    right.process({chunk.right, chunk.right + chunk.size}, voicing);
}

// The last input and the tone states survive, so that the first mean starts where the signal was
// and the low-pass does not jump. split has to go, because its pole depends on the kind.
void Distortion::Channel::enter(DistortionType newKind) {
    // The staircase never flattens, so its mean from a heavily driven input would be a spike.
    if (newKind == DistortionType::Bitcrush) previousInput = std::clamp(previousInput, -kCrushRange, kCrushRange);
    *this = {.previousInput = previousInput, .previousIntegral = curves::shapeF(newKind, previousInput), .tone = tone};
}

void Distortion::Channel::process(std::span<float> samples, const Voicing& voicing) {
    // The staircase moves with the drive, and both ends of a difference must be taken on the same one.
    if (voicing.kind == DistortionType::Bitcrush) previousIntegral = voicing.quantizer.shapeF(previousInput);

    for (float& x : samples) {
        float wet = shaped(x, voicing);
        // Lopsided curves such as Diode and Octave shift the mean of the signal; the slow follower
        // learns that offset and it is taken away here.
        wet -= follow(dc, wet, voicing.poles.dc);
        // While the filter is open its states keep up with the signal, so that closing it starts
        // from the present value and not from an old one.
        if (voicing.toneOpen)
            tone.fill(wet);
        else
            wet = follow(tone[1], follow(tone[0], wet, voicing.tonePole), voicing.tonePole);
        x += (wet * voicing.loudness - x) * voicing.mix;
    }
}

float Distortion::Channel::shaped(float x, const Voicing& voicing) {
    switch (voicing.kind) {
    case DistortionType::Tape: {
        const float highs = x - follow(split, x, voicing.poles.highs);
        const float recorded = throughCurve(x + kEmphasis * highs, voicing);
        const float lows = follow(deEmphasis, recorded, voicing.poles.deEmphasis);
        return lows + (recorded - lows) * kDeEmphasis;
    }
    case DistortionType::Overdrive: {
        const float lows = follow(split, x, voicing.poles.mids);
        // The lows pass by the curve but stay bounded: their term nears 1.1 / 0.4 = 2.75, and lows
        // of 1 come out at 0.79.
        return 0.75f * throughCurve(x - lows, voicing) + 1.1f * lows / (0.4f * std::abs(lows) + 1.0f);
    }
    case DistortionType::Transformer: {
        const float lows = follow(split, x, voicing.poles.lows);
        return 1.3f * throughCurve(lows, voicing) + (x - lows);
    }
    case DistortionType::Exciter: {
        const float highs = x - follow(split, x, voicing.poles.highs);
        return x + voicing.exciterAmount * throughCurve(highs, voicing);
    }
    case DistortionType::Bitcrush: return crushed(x, voicing);
    case DistortionType::LoFi: return std::tanh(sampledAndHeld(x, voicing.holdPeriod));
    case DistortionType::Warm:
    case DistortionType::Hard:
    case DistortionType::Fold:
    case DistortionType::Tube:
    case DistortionType::Diode:
    case DistortionType::Fuzz:
    case DistortionType::Octave:
    case DistortionType::Zigzag:
    case DistortionType::Console:
    case DistortionType::Rectify:
    case DistortionType::Bias:
    case DistortionType::Squash: return throughCurve(x, voicing);
    }
    return throughCurve(x, voicing);
}

float Distortion::Channel::throughCurve(float x, const Voicing& voicing) {
    const float y = x * voicing.inputGain;
    const double integral = curves::shapeF(voicing.kind, y);
    const float mean = std::abs(y - previousInput) > kSmallestStep
                           ? meanUpTo(y, integral)
                           : curves::shape(voicing.kind, 0.5f * (y + previousInput));
    // Both values move on after a midpoint step too, or the next quotient would span more than one
    // sample.
    previousInput = y;
    previousIntegral = integral;
    return mean;
}

float Distortion::Channel::crushed(float x, const Voicing& voicing) {
    const float y = std::clamp(x, -kCrushRange, kCrushRange);
    const double integral = voicing.quantizer.shapeF(y);
    // With 2 stairs per unit, going from 0.2 to 0.4 crosses the jump at 0.25. The antiderivative
    // goes from 0 to 0.075, and 0.075 / 0.2 = 0.375 is the stair of 0.5 weighted by the three
    // quarters of the way spent on it.
    const float mean =
        std::abs(y - previousInput) > kSmallestCrushStep ? meanUpTo(y, integral) : voicing.quantizer.shape(y);
    previousInput = y;
    previousIntegral = integral;
    return mean;
}

// Callers make sure that y has moved away from previousInput, as equal values would divide by
// zero.
float Distortion::Channel::meanUpTo(double y, double integral) const {
    return static_cast<float>((integral - previousIntegral) / (y - previousInput));
}

float Distortion::Channel::sampledAndHeld(float x, float period) {
    sinceHold += 1.0f;
    if (sinceHold < period) return held;
    // The new value falls due between two samples, so this one takes only its share of the step.
    sinceHold -= period;
    // With a period of 2.5 the third sample leaves 0.5 over and returns the value halfway between
    // old and new; counting goes on from 0.5. A period that shrinks between chunks can leave more
    // than 1 over, hence the limit.
    const float edge = held + (x - held) * std::min(sinceHold, 1.0f);
    held = x;
    return edge;
}

} // namespace engine
