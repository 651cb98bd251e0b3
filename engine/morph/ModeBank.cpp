#include "engine/morph/ModeBank.h"

#include "engine/dsp/Math.h"

namespace engine {

namespace {

constexpr float kMiddleC = 261.6f;
constexpr float kShortestRing = 0.012f;

struct Turn {
    Float4 cosine;
    Float4 sine;
};

/// Cosine and sine of an angle of zero or more cycles. A mode's decay hides in the seventh digit of their
/// radius, so the series run to the precision of a float.
Turn turnBy(Float4 cycles) {
    const Float4 centred = cycles - toFloat(toInt(cycles + 0.5f));
    const Int4 leftHalf = abs(centred) > 0.25f;
    const Float4 mirror = select(centred < 0, splat(-0.5f), splat(0.5f));
    const Float4 x = select(leftHalf, mirror - centred, centred) * kTwoPiF;
    const Float4 squared = x * x;
    Float4 cosine = splat(1);
    Float4 sine = splat(1);
#pragma GCC unroll 6
    for (int n = 12; n > 0; n -= 2) {
        cosine = 1 - squared * (1 / float(n * (n - 1))) * cosine;
        sine = 1 - squared * (1 / float(n * (n + 1))) * sine;
    }
    return {select(leftHalf, -cosine, cosine), sine * x};
}

/// 1 - e^-x for the small x of one sample's decay.
Float4 lossOf(Float4 x) {
    return x * (1 - x * (1.0f / 2 - x * (1.0f / 6 - x * (1.0f / 24 - x * (1.0f / 120)))));
}

/// -1 left .. 1 right. The lowest two modes stay in the middle; the rest take turns, further and further out.
float panOf(int mode) {
    if (mode < 2) return 0;
    return std::min(0.1f * static_cast<float>(mode), 0.62f) * (mode % 2 == 0 ? -1.0f : 1.0f);
}

/// What keeps a tonal body's formants in place when it is played at another pitch, as a gain for one mode.
float formantGain(const BodyModel& model, float ratio, float pitch) {
    const float db = envelopeAt(model.band, pitch * ratio) - envelopeAt(model.band, model.refPitch * ratio);
    return std::exp2(std::clamp(0.8f * db, -24.0f, 24.0f) / kDbPerDoubling);
}

} // namespace

void ModeBank::silence() {
    for (Group& group : groups) group.re = group.im = Float4{};
    tuned.pitch = -1;
}

void ModeBank::strike(const BodyModel& model, Rng& rng) {
    for (int mode = 0; mode < BodyModel::kMaxModes; ++mode)
        strikeDeviation[mode] = (1 - square(model.amp[mode])) * 0.22f * rng.bipolar();
    adopted = nullptr;
}

void ModeBank::tune(const BodyModel& model, const Tuning& tuning, double rate) {
    const bool fresh = &model != adopted;
    if (!fresh && tuning == tuned) return;
    if (fresh) adopt(model);
    if (fresh || tuning.shift != tuned.shift || std::abs(tuning.pitch / colouredPitch - 1) > 0.01f)
        colour(model, tuning.pitch, tuning.shift);
    if (fresh || tuning.strikeAmount != tuned.strikeAmount) setRingTimes(model, tuning.strikeAmount);
    tuned = tuning;
    setCoefficients(model, static_cast<float>(rate));
}

void ModeBank::adopt(const BodyModel& model) {
    constexpr double kGoldenAngle = 2.39996;
    adopted = &model;
    groupsInUse = (model.modes + 3) / 4;
    for (int mode = 0; mode < model.modes; ++mode) {
        groups[mode / 4].toLeft[mode % 4] = 1.15f * std::sqrt((1 - panOf(mode)) / 2);
        groups[mode / 4].toRight[mode % 4] = 1.15f * std::sqrt((1 + panOf(mode)) / 2);
        // Scattered phases keep the strike from piling up into a spike; the fundamental starts with the voice.
        const double phase = std::abs(model.ratio[mode] - 1) < 0.02f ? 0 : kGoldenAngle * mode * mode;
        phaseCosine[mode] = static_cast<float>(std::cos(phase));
        phaseSine[mode] = static_cast<float>(std::sin(phase));
    }
    for (int mode = model.modes; mode < BodyModel::kMaxModes; ++mode) {
        groups[mode / 4].re[mode % 4] = 0;
        groups[mode / 4].im[mode % 4] = 0;
    }
}

void ModeBank::colour(const BodyModel& model, float pitch, float shift) {
    colouredPitch = pitch;
    const float heardPitch = pitch * std::exp2(-shift / 12);
    weight = {};
    float plainEnergy = 0;
    float colouredEnergy = 0;
    for (int mode = 0; mode < model.modes; ++mode) {
        weight[mode] = model.amp[mode] * (model.tonal() ? formantGain(model, model.ratio[mode], heardPitch) : 1);
        plainEnergy += square(model.amp[mode]);
        colouredEnergy += square(weight[mode]);
    }
    const float sameEnergy = colouredEnergy > 0 ? std::sqrt(plainEnergy / colouredEnergy) : 1;
    for (int mode = 0; mode < model.modes; ++mode) weight[mode] *= sameEnergy * (1 + strikeDeviation[mode]);
}

void ModeBank::setRingTimes(const BodyModel& model, float strikeAmount) {
    // A mode that rings for seconds is too narrow for the voice to drive, so less strike shortens it.
    for (int mode = 0; mode < model.modes; ++mode) {
        const float struck = model.decay[mode];
        const float driven = drivenDecay(std::max(0.25f, model.ratio[mode]));
        ringTime[mode] = struck > driven ? struck * std::pow(driven / struck, 1 - strikeAmount) : struck;
    }
}

void ModeBank::setCoefficients(const BodyModel& model, float rate) {
    const float lowNotesLonger = std::clamp(std::sqrt(kMiddleC / std::max(20.0f, tuned.pitch)), 0.35f, 2.5f);
    const float driveScale = 2.1f * (model.tonal() ? 1.0f : 1.6f);
    for (int index = 0; index < groupsInUse; ++index) {
        const auto four = [index](const BodyModel::PerMode& values) { return load4(&values[4 * index]); };
        const Float4 cycles = four(model.ratio) * (tuned.pitch / rate);
        const Float4 seconds = max(min(four(ringTime) * lowNotesLonger, splat(tuned.release)), splat(kShortestRing));
        const Float4 loss = lossOf(kLog60Db / (seconds * rate));
        const Float4 belowNyquist = clamp((0.47f - cycles) * (1 / 0.05f), 0, 1);
        const Float4 strength = four(weight) * belowNyquist;
        const Turn turn = turnBy(cycles);

        Group& group = groups[index];
        group.cosine = turn.cosine - loss * turn.cosine;
        group.sine = turn.sine - loss * turn.sine;
        // A saw's harmonics fall as one over their number; the ratio makes up for it.
        group.driveGain = loss * strength * clamp(four(model.ratio), 0.5f, 14) * driveScale;
        group.pulseToIm = strength * four(phaseCosine);
        group.pulseToRe = strength * four(phaseSine);
    }
}

template <bool Pulsed> void ModeBank::ring(const float* drive, const float* pulse, StereoSpan out) {
    const std::span<Group> inUse = std::span(groups).first(groupsInUse);
    for (int i = 0; i < out.size; ++i) {
        const Float4 input = splat(drive[i]);
        Float4 left{};
        Float4 right{};
        for (Group& group : inUse) {
            Float4 re = group.cosine * group.re - group.sine * group.im + group.driveGain * input;
            Float4 im = group.sine * group.re + group.cosine * group.im;
            if constexpr (Pulsed) {
                re += group.pulseToRe * pulse[i];
                im += group.pulseToIm * pulse[i];
            }
            group.re = re;
            group.im = im;
            left += group.toLeft * (re + im);
            right += group.toRight * (re + im);
        }
        out.left[i] += sum(left);
        out.right[i] += sum(right);
    }
}

void ModeBank::process(const float* drive, const float* pulse, StereoSpan out) {
    if (pulse)
        ring<true>(drive, pulse, out);
    else
        ring<false>(drive, pulse, out);
}

} // namespace engine
