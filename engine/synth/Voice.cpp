// A voice's life, and the half of a chunk that comes before the filter. VoiceOutput.cpp has the other half.
#include "engine/synth/Voice.h"

#include "engine/dsp/Math.h"

#include <utility>

namespace engine {
namespace {

/// Below this amplitude a jump of the cutoff cannot be heard.
constexpr double kFaint = 0.001;
/// From this amplitude up a step's new phases would be heard as a click.
constexpr double kLoud = 0.5;

// A Glide at or below this drops the remaining glide at once, which also keeps the division by the
// glide time away from zero.
constexpr float kShortestGlideMs = 0.5f;
constexpr float kNeutralVelocity = 0.78f;
constexpr float kKeyTrackCentre = 6000.0f;

float hostOffset(float value) {
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

void Voice::start(const VoiceInput& note, std::uint32_t serial, float fromPitch, float lock) {
    soundAgain();
    input = note;
    // The glide is the distance still to go, so a note at 6000 coming from 4800 starts with -1200
    // and sounds at 4800.
    glide = fromPitch - note.pitch;
    restart = snapCutoff = true;
    rng = Rng::warmedUp(serial * 1664525 + 1013904223);
    source.start(serial, lock, rng);
    sequencer = {};
    envelopes = {};
    filter = {};
    highPass = {};
    body.reset();
}

void Voice::takeOver(const Voice& from, const VoiceInput& note, std::uint32_t serial, bool retrigger, float lock) {
    const VoiceInput levels = note.withGainsOf(from.input); // the pair ramps the gains to the new key's
    // Read before the copy and `soundAgain`: `from` may be this voice, whose `releasing` is about
    // to be cleared.
    const bool attack = retrigger || from.releasing;
    *this = from;
    soundAgain();
    noteSerial = serial;
    // Must precede the change of `input`, which `soundingPitch` reads. A note at 6000 with -200
    // left to glide sounds at 5800; taken over by 6700 it gets -900 and still sounds at 5800.
    glide = soundingPitch() - levels.pitch;
    input = levels;
    sequencer.forgetKeys();
    if (ampLevel() < kFaint) snapCutoff = true;
    if (!attack) return;

    restart = true;
    envelopes.attack();
    sequencer.rewind();
    if (lock > 0.0f) source.scatter(lock, rng);
}

void Voice::soundAgain() {
    on = true;
    releasing = keyChanged = handOverPending = silentKey = false;
}

void Voice::slideInsteadOfGlide() {
    // The rest of the glide moves to the sequencer and is zeroed here, since `begin` adds both to
    // the pitch and would count it twice.
    sequencer.slideFrom(std::exchange(glide, 0.0f));
}

void Voice::release() {
    releasing = true;
    handOverPending = false;
    envelopes.release();
}

void Voice::followOwnKey(int slot) {
    followSlot = slot;
    followSerial = noteSerial;
    keyChanged = false;
}

void Voice::sequence(int n, const Patch& patch, const HeldKeys* keys) {
    // Cleared ahead of the early return, so that a releasing voice does not repeat the last step's
    // restart in `begin`.
    retriggered = false;
    if (releasing) return;
    const auto [retrigger, key] = sequencer.advance(n, patch, keys, envelopes, rng);
    retriggered = retrigger;
    // The serial is compared as well as the slot, because a slot can be taken by a newer note.
    if (!key || (key->slot == followSlot && key->serial == followSerial)) return;
    followSlot = key->slot;
    followSerial = key->serial;
    keyChanged = true;
}

void Voice::begin(Work& work, int n, const VoiceInput& levels, const Patch& patch) {
    if (retriggered) source.retrigger(patch[Param::UnisonPhaseLock], ampLevel() >= kLoud, rng);
    // With the sequencer on, its steps alone decide the restart, replacing what `start` or
    // `takeOver` had set.
    if (patch.isOn(Param::Sequencer)) restart = retriggered;
    envelopes.skipInstantAttack(patch);

    const auto seconds = static_cast<float>(n / patch.sampleRate);
    const float modulation = patch.bend + patch.pitchMod + patch.lfo1 * (patch[Param::LfoToPitch] + patch.vibrato);
    // Both advances change state, so they run once a chunk. The envelope's pitch is added only
    // afterwards, which keeps the cutoff's key tracking from following it.
    const float trackedPitch =
        levels.pitch + advanceGlide(patch, seconds) + sequencer.advancePitch(seconds) + modulation;
    const float pitch = trackedPitch + envelopes.pitchCents(patch);
    noteHz = centsToHertz(pitch);

    const float resonance = clamp01(hostOffset(levels.resonance) + patch[Param::FilterResonance]);
    work.coef = Filter::prepare(patch.choice<FilterType>(Param::FilterType), advanceCutoff(levels, patch, trackedPitch),
                                resonance, patch[Param::FilterDrive], patch.sampleRate,
                                patch.choice<DriveType>(Param::FilterDriveType), noteHz);

    const bool struck = bodyMix(patch) > 0.0f && patch[Param::MorphStrike] > 0.0f;
    source.render(work.audio, n, pitch, patch, struck ? std::optional(strikeHardness(levels)) : std::nullopt, rng);
}

// The Glide time is three time constants: a twentieth of the interval is left after it.
float Voice::advanceGlide(const Patch& patch, float seconds) {
    const float milliseconds = patch[Param::Glide];
    return glide = milliseconds > kShortestGlideMs ? glide * std::exp(-3.0f * seconds / (milliseconds * 0.001f)) : 0.0f;
}

// Each chunk the cutoff goes half the way, in octaves, to where its modulation wants it.
float Voice::advanceCutoff(const VoiceInput& levels, const Patch& patch, float trackedPitch) {
    // A sum in octaves: at full key tracking a pitch of 7200 adds (7200 - 6000) / 1200 = 1, which
    // doubles the cutoff.
    const float octaves = 8.0f * patch[Param::FilterEnvelope] * sequencer.filterScale() * envelopes.filterLevel() +
                          (trackedPitch - kKeyTrackCentre) * patch[Param::FilterKeyTrack] / 1200.0f +
                          4.0f * patch.filterLfo * patch[Param::LfoToFilter] + patch.cutoffMod + patch.wheelCutoff +
                          4.0f * hostOffset(levels.cutoff) +
                          6.0f * (levels.velocity - kNeutralVelocity) * patch[Param::VelocityToFilter];
    const float target = patch[Param::FilterCutoff] * std::exp2(clampTo(octaves, -12.0f, 12.0f));
    const float previous = std::exchange(snapCutoff, false) ? target : cutoffHz;
    // The geometric mean is the halfway point in octaves: from 1000 Hz towards 4000 Hz this chunk
    // gives 2000, the next about 2828.
    return cutoffHz = std::sqrt(std::clamp(target, 10.0f, 30000.0f) * previous);
}

float Voice::strikeHardness(const VoiceInput& levels) const {
    // The floor lets even a note of velocity 0 strike the body faintly; velocity 0.8 at a
    // sequencer level of 0.5 gives 0.4.
    return clampTo(levels.velocity * sequencer.level(), 0.05f, 1.0f);
}

} // namespace engine
