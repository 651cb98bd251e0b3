#include "engine/synth/ChopPlayer.h"

#include "engine/dsp/Math.h"
#include "engine/phrases/ChopPass.h"
#include "engine/synth/EventClock.h"

#include <utility>

namespace engine {
namespace {

constexpr double kDueSlack = 1e-6; // beats
constexpr double kSongJump = 0.25; // beats; a smaller difference from the host is drift, not a relocation
constexpr int kLowestNote = 12;
constexpr int kHighestNote = 120;
constexpr float kNoPlayhead = -1;

/// Years of song at any tempo.
constexpr double kLastBeat = 1e9;

/// Beats per minute. The phrase's clock runs no faster: beyond it the phrase plays as at this tempo, so that no tempo
/// starts more notes, or builds more passes, in a second than this one. It is the fastest that a host offers and that a
/// phrase's MIDI file records.
constexpr double kFastestTempo = 999;

} // namespace

void ChopPlayer::press(int slot) {
    // With Hold, the first key after letting go of all begins a new chord.
    if (holdsKeys() && !captured.anyDown()) captured.dropLifted();
    captured.press(slot);
}

void ChopPlayer::chopTake() {
    if (const auto change = link.tryTake()) {
        apply(change->settings);
        obey(change->command);
    }
    if (link.restart.exchange(false) && !state.following) {
        voices.releaseAll();
        startOver();
    }
    if (const auto host = std::exchange(posted, std::nullopt)) follow(*host);
}

void ChopPlayer::apply(const ChopSettings& next) {
    const ChopSettings previous = std::exchange(settings, next);
    if (next.playsLike(previous)) return;
    state.builtPass.reset();
    if (next.phrase == previous.phrase && next.speed == previous.speed) return;

    voices.releaseAll();
    state.pausedAt.reset();
    if (!state.following) startOver();
}

void ChopPlayer::obey(ChopCommand command) {
    if (command == ChopCommand::Play) state.deck = ChopDeck::Playing;
    if (command == ChopCommand::Pause && state.deck == ChopDeck::Playing) state.deck = ChopDeck::Paused;
    if (command == ChopCommand::Stop) {
        state.deck = ChopDeck::Stopped;
        state.pausedAt.reset();
    }
}

// The host's beats are measured as the position is: less the beats that were taken off it beyond any song.
void ChopPlayer::follow(const HostTransport& host) {
    const bool wasFollowing = std::exchange(state.following, host.playing && std::isfinite(host.beats));
    if (!state.following) return;
    double beats = host.beats - state.beatsTakenOff;
    if (!wasFollowing || std::abs(beats - state.position) > kSongJump) {
        voices.releaseAll();
        state.builtPass.reset();
        state.beatsTakenOff = 0;
        beats = host.beats;
    }
    state.position = withinSong(beats);
}

// A position the host or an absurd tempo takes beyond any song goes on from the same place in a pass near the
// start, so that pass numbers, and the distances to the next note, stay in range.
double ChopPlayer::withinSong(double beats) {
    if (std::abs(beats) <= kLastBeat) return beats;
    voices.releaseAll();
    state.builtPass.reset();
    if (!std::isfinite(beats)) {
        state.beatsTakenOff = 0;
        return 0;
    }
    const double passBeats = chopPassBeats(settings);
    double within = std::fmod(beats, passBeats);
    if (within < 0) within += passBeats;
    state.beatsTakenOff += beats - within;
    return within;
}

// A tempo below zero, or one that is not a number, stands the clock still.
double ChopPlayer::beatsPerSample(double sampleRate) const {
    const double tempo = std::min(kFastestTempo, std::max(0.0, controls.tempo.load()));
    return tempo / 60 / sampleRate;
}

void ChopPlayer::buildPass(std::int64_t pass) {
    state.noteCount = buildChopPass(settings, pass, notes.data(), kMaxChopNotes);
    state.builtPass = pass;
    state.nextNote = 0;
}

// From the first note and not the top of the bar, so that a key is answered at once.
void ChopPlayer::startOver() {
    buildPass(0);
    state.position = state.noteCount > 0 ? notes[0].start : 0;
    state.pausedAt.reset();
}

double ChopPlayer::passStart() const {
    return static_cast<double>(state.builtPass.value_or(0)) * chopPassBeats(settings);
}

int ChopPlayer::chopDue(double sampleRate) {
    if (!std::exchange(state.active, true)) captureKeys();
    if (!holdsKeys()) captured.dropLifted();
    voices.followLeads();

    const Harmony harmony = readKeys();
    const bool keyHeld = harmony.lead.slot != kNoSlot;
    if (!keyHeld && state.deck != ChopDeck::Playing) {
        rest();
        return kBlockSamples;
    }
    if (!state.running) beginRunning(keyHeld);

    const double passBeats = chopPassBeats(settings);
    const double now = state.position + kDueSlack;
    voices.releaseUpTo(now);
    turnToPass(static_cast<std::int64_t>(std::floor(now / passBeats)), beatsPerSample(sampleRate));
    playNotes(harmony);
    link.shownPlayhead = static_cast<float>(std::max(0.0, state.position - passStart()));

    const double nextStart = passStart() + (state.nextNote < state.noteCount ? notes[state.nextNote].start : passBeats);
    return samplesUntil(std::min(nextStart, voices.nextEnd()) - state.position, beatsPerSample(sampleRate));
}

void ChopPlayer::advance(int samples, double sampleRate) {
    if (state.active) state.position = withinSong(state.position + samples * beatsPerSample(sampleRate));
}

// Keys that are down fall silent and lead the phrase; notes whose key is up ring out.
void ChopPlayer::captureKeys() {
    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (!pool[slot].on || captured.has(slot)) continue;
        if (pool[slot].handOverPending)
            pool.release(slot);
        else if (pool[slot].silentKey || !pool[slot].releasing)
            captured.adopt(slot);
    }
}

ChopPlayer::Harmony ChopPlayer::readKeys() {
    const auto isHeld = [this](int slot) { return captured.has(slot) && pool[slot].on; };
    Harmony harmony;
    ChopLead& lead = harmony.lead;

    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (!isHeld(slot)) continue;
        StruckKey& key = struck[slot];
        if (key.serial != pool[slot].noteSerial) key = {roundToInt(pool.live(slot).pitch / 100), pool[slot].noteSerial};
        if (lead.slot == kNoSlot || key.note < lead.note) lead = {slot, key.note, key.serial};
    }
    for (int slot = 0; slot < kKeySlots; ++slot) {
        const int interval = isHeld(slot) ? (struck[slot].note - lead.note) % 12 : 0;
        if (interval == 3) harmony.mood = ChopMood::Minor;
        if (interval == 4 && harmony.mood == ChopMood::None) harmony.mood = ChopMood::Major;
    }

    if (settings.key != ChopSettings::kHeldKey)
        harmony.key = settings.key;
    else if (lead.slot != kNoSlot)
        harmony.key = floorMod(lead.note, 12);
    return harmony;
}

void ChopPlayer::rest() {
    const bool paused = state.deck == ChopDeck::Paused;
    if (paused && state.running && !state.following) state.pausedAt = state.position;
    voices.releaseAll();
    state.running = false;

    const double passBeats = chopPassBeats(settings);
    const auto withinPass = [passBeats](double beats) { return beats - std::floor(beats / passBeats) * passBeats; };
    link.shownPlayhead = paused && state.pausedAt ? static_cast<float>(withinPass(*state.pausedAt)) : kNoPlayhead;
}

void ChopPlayer::beginRunning(bool keyHeld) {
    state.running = true;
    state.builtPass.reset();
    const std::optional<double> pausedAt = std::exchange(state.pausedAt, std::nullopt);
    if (state.following) return;
    if (pausedAt && !keyHeld)
        state.position = *pausedAt;
    else
        startOver();
}

// Blocks end on whole samples, so the position reaches a pass or a note a fraction of a sample late. That note is
// due, not past. The host's position may also slip back a little; a pass once begun is then not begun again.
void ChopPlayer::turnToPass(std::int64_t pass, double beatsPerSample) {
    if (state.builtPass && *state.builtPass >= pass) return;
    const bool runsOn = state.builtPass == pass - 1;
    buildPass(pass);
    if (runsOn) return;

    const double past = state.position - passStart() - beatsPerSample;
    while (state.nextNote < state.noteCount && notes[state.nextNote].start < past) ++state.nextNote;
}

void ChopPlayer::playNotes(const Harmony& harmony) {
    const ChopRole role = chopOf(settings).role;
    const double start = passStart();
    for (; state.nextNote < state.noteCount; ++state.nextNote) {
        const ChopNote& note = notes[state.nextNote];
        if (start + note.start > state.position + kDueSlack) break;
        const int pitch = chopPitch(settings, note, harmony.key, harmony.mood);
        voices.chopPlay({.number = std::clamp(pitch, kLowestNote, kHighestNote),
                         .velocity = note.velocity,
                         .end = start + note.start + note.length,
                         .singleLine = role == ChopRole::Bass || role == ChopRole::Lead},
                        harmony.lead);
    }
}

void ChopPlayer::switchOff() {
    voices.releaseAll();
    reset();
}

void ChopPlayer::reset() {
    state = {};
    voices.reset();
    link.shownPlayhead = kNoPlayhead;
    showDeck();
}

} // namespace engine
