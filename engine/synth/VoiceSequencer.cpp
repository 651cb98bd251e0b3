#include "engine/synth/VoiceSequencer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSlideSeconds = 0.022f;
// The keys of one chord never land together; those within this time of the first still count for the first step.
constexpr double kChordSeconds = 0.03;
/// Steps after which the count starts again: a multiple of every pattern length and of the two steps of a swing pair,
/// so the pattern never notices, and small enough that a step stays a whole number and a count fits its integer at
/// any tempo a host may send. At the fastest tempo and rate it comes round once in a few centuries.
constexpr double kStepsBeforeWrap = 720720.0 * (1 << 20);

double stepsPerSecond(const Patch& patch) {
    return patch.tempo / 60.0 * stepsPerBeat(patch.choice(Param::SequencerRate));
}

} // namespace

struct VoiceSequencer::Place {
    std::int64_t count; ///< steps since the note started
    int index;          ///< in the pattern
    int length;         ///< of the pattern
    bool pastGate;
};

VoiceSequencer::Cue VoiceSequencer::advance(int n, const Patch& patch, const HeldKeys* keys, VoiceEnvelopes& envelopes,
                                            Rng& rng) {
    Cue cue;
    if (!patch.isOn(Param::Sequencer)) {
        if (sequencing) switchOff(envelopes);
        return cue;
    }
    sequencing = true;

    const Place place = placeIn(patch);
    const Step& step = patch.steps[place.index];
    const Step& next = patch.steps[(place.index + 1) % place.length];
    const bool newStep = place.count != lastStep;
    if (!step.on) {
        if (newStep) envelopes.release();
    } else if (newStep) {
        slide = step.slide && lastStep >= 0 && !envelopes.released();
        stepLevelTarget = step.gain();
        stepFilterScale = (step.level - 0.8f) * 2.0f + 1.0f;
        cue = {!slide, aim(place, patch, keys, rng)};
        if (cue.retrigger) envelopes.attack();
    } else if (keys != nullptr && place.count == 0 && takesLateKey(patch, *keys)) {
        picker.startOver();
        slide = false;
        cue.key = aim(place, patch, keys, rng);
    } else if (place.pastGate && !(next.on && next.slide)) {
        envelopes.release();
    }

    lastStep = place.count;
    stepPos += n * stepsPerSecond(patch) / patch.sampleRate;
    if (!(stepPos < kStepsBeforeWrap)) stepPos = std::isfinite(stepPos) ? std::fmod(stepPos, kStepsBeforeWrap) : 0.0;
    return cue;
}

// Swing starts every odd step late and gives the time to the even step before it.
VoiceSequencer::Place VoiceSequencer::placeIn(const Patch& patch) const {
    const int length = std::clamp(static_cast<int>(std::lround(patch[Param::SequencerLength])), 1, kSteps);
    const double swing = patch[Param::SequencerSwing] / 100.0;
    auto count = static_cast<std::int64_t>(stepPos);
    if (count % 2 == 1 && stepPos - static_cast<double>(count) < swing) --count;

    const bool odd = count % 2 == 1;
    const double elapsed = stepPos - static_cast<double>(count) - (odd ? swing : 0.0);
    const double duration = odd ? 1.0 - swing : 1.0 + swing;
    return {count, static_cast<int>(count % length), length, elapsed > patch[Param::SequencerGate] / 100.0 * duration};
}

bool VoiceSequencer::takesLateKey(const Patch& patch, const HeldKeys& keys) const {
    const auto order = patch.choice<SequencerKeys>(Param::SequencerKeys);
    const bool byPitch = order == SequencerKeys::Up || order == SequencerKeys::Down || order == SequencerKeys::UpDown;
    return byPitch && keys.count >= 2 && picker.seesNewKey(keys) && stepPos < kChordSeconds * stepsPerSecond(patch);
}

// Sets the step's pitch and returns the held key it is relative to, if the sequence walks any.
std::optional<HeldKey> VoiceSequencer::aim(const Place& place, const Patch& patch, const HeldKeys* keys, Rng& rng) {
    if (keys == nullptr) {
        stepPitchTarget = 100.0f * static_cast<float>(patch.steps[place.index].semitones);
        return std::nullopt;
    }
    const KeyPicker::Pick pick = picker.pick(*keys, patch, place.index, place.length, rng);
    stepPitchTarget = pick.cents;
    return pick.key;
}

void VoiceSequencer::switchOff(VoiceEnvelopes& envelopes) {
    sequencing = slide = false;
    stepPitchTarget = 0.0f;
    stepLevelTarget = stepFilterScale = 1.0f;
    if (envelopes.released()) envelopes.attack(); // a gate had closed, but the key is still down
}

void VoiceSequencer::rewind() {
    stepPos = 0.0;
    lastStep = -1;
}

void VoiceSequencer::slideFrom(float cents) {
    stepPitch += cents;
    stepPitchTarget = 0.0f;
    slide = true;
}

float VoiceSequencer::absorb(float cents) {
    if (lastStep == 0) return cents;
    stepPitch += cents;
    return 0.0f;
}

float VoiceSequencer::advancePitch(float seconds) {
    return stepPitch += (stepPitchTarget - stepPitch) * (slide ? std::min(seconds / kSlideSeconds, 1.0f) : 1.0f);
}

} // namespace engine
