#include "engine/morph/ModeBank.h"

#include "engine/dsp/Lanes8.h"
#include "engine/dsp/Math.h"
#include "engine/morph/ModeKernel.h"

namespace engine {

namespace {

constexpr float kMiddleC = 261.6f;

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

ModeBank::ModeBank() {
    // The sides depend on nothing but the mode's place, so a state never needs to be scaled anew.
    for (int mode = 0; mode < BodyModel::kMaxModes; ++mode) {
        lanes.toLeft[mode] = 1.15f * std::sqrt((1 - panOf(mode)) / 2);
        lanes.rightOverLeft[mode] = 1.15f * std::sqrt((1 + panOf(mode)) / 2) / lanes.toLeft[mode];
    }
}

void ModeBank::silence() {
    lanes.re = lanes.im = BodyModel::PerMode{};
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
    modesInUse = model.modes;
    for (int mode = 0; mode < model.modes; ++mode) {
        // Scattered phases keep the strike from piling up into a spike; the fundamental starts with the voice.
        const double phase = std::abs(model.ratio[mode] - 1) < 0.02f ? 0 : kGoldenAngle * mode * mode;
        phaseCosine[mode] = static_cast<float>(std::cos(phase));
        phaseSine[mode] = static_cast<float>(std::sin(phase));
    }
    for (int mode = model.modes; mode < BodyModel::kMaxModes; ++mode) lanes.re[mode] = lanes.im[mode] = 0;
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

namespace {

bool eightLanes() {
    static const bool available = hasEightLanes();
    return available;
}

} // namespace

void ModeBank::setCoefficients(const BodyModel& model, float rate) {
    const ModeInputs inputs{
        .ratio = &model.ratio,
        .ringTime = &ringTime,
        .weight = &weight,
        .phaseCosine = &phaseCosine,
        .phaseSine = &phaseSine,
        .cyclesPerRatio = tuned.pitch / rate,
        .lowNotesLonger = std::clamp(std::sqrt(kMiddleC / std::max(20.0f, tuned.pitch)), 0.35f, 2.5f),
        .release = tuned.release,
        .rate = rate,
        .driveScale = 2.1f * (model.tonal() ? 1.0f : 1.6f),
    };
    if (eightLanes())
        tuneModesInEightLanes(lanes, inputs, modesInUse);
    else
        ModeKernel<Float4>::tune(lanes, inputs, modesInUse);
}

void ModeBank::process(const float* drive, const float* pulse, StereoSpan out) {
    if (eightLanes())
        ringModesInEightLanes(lanes, modesInUse, drive, pulse, out);
    else if (pulse)
        ModeKernel<Float4>::ring<true>(lanes, modesInUse, drive, pulse, out);
    else
        ModeKernel<Float4>::ring<false>(lanes, modesInUse, drive, pulse, out);
}

} // namespace engine
