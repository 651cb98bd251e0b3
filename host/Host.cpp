/*
 * Runs one plugin instance: passes it notes, tempo and state, has it render, and answers the calls
 * it makes back. A note takes a free record in `voices` and keeps it through its release, until
 * the plugin reports the voice's end and kill clears the record. Starting or stopping the song
 * only sets flags; render acts on them, and cuts its block wherever a piano roll note is due. load
 * must come before the calls that reach the plugin.
 */
#include "host/Host.h"

#include "host/MemoryStream.h"
#include "host/PianoRoll.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace host {
namespace {

using sdk::PluginMessage;
using Kind = sdk::MidiMessage::Kind;

constexpr TPluginTag kPluginTag = 1;
constexpr float kBendRangeCents = 200;
constexpr int kBendCentre = 8192;
constexpr int kStepsPerBar = 16;
constexpr int kStepsPerBeat = 4;
constexpr int kTicksPerBar = kTicksPerQuarter * kStepsPerBar / kStepsPerBeat;

} // namespace

Host::~Host() {
    unload();
}

void Host::load(Factory create) {
    unload();
    instance = create(this, kPluginTag);
    sdk::TimeSignature time{
        .stepsPerBar = kStepsPerBar, .stepsPerBeat = kStepsPerBeat, .ticksPerQuarter = kTicksPerQuarter};
    send(PluginMessage::SetTimeSignature, 0, sdk::toValue(&time));
    // The rate and tempo outlive an instance, so a new one is told the values already set here.
    setSampleRate(framesPerSecond);
    setTempo(bpm);
}

void Host::unload() {
    // With no instance there is nothing to destroy, so unload may be called twice, or before the
    // first load.
    if (instance) instance->DestroyObject();
    instance = nullptr;
    voices.fill({});
    program = 0;
    roll.clear();
    rollPlayer.offer({});
    rollPlayer.restart();
}

std::intptr_t Host::send(PluginMessage message, std::intptr_t index, std::intptr_t value) {
    return instance->Dispatcher(message, index, value);
}

void Host::setSampleRate(int rate) {
    framesPerSecond = rate;
    send(PluginMessage::SetSampleRate, 0, rate);
}

void Host::setTempo(double beatsPerMinute) {
    bpm = beatsPerMinute;
    instance->ProcessEvent(sdk::Event::Tempo, std::bit_cast<int>(float(beatsPerMinute)), 0);
}

void Host::setPlaying(bool on) {
    // The song position is left to render, which rewinds and releases the piano roll's voices at
    // its next block.
    rewind = true;
    running = on;
    send(PluginMessage::SetPlaying, 0, on);
}

TVoiceTag Host::noteOn(int key, float velocity, float pan) {
    // Tag 0 marks a free record. When all are taken, the note is dropped and the answer is 0.
    const auto voice = std::ranges::find(voices, 0, &Voice::tag);
    if (voice == voices.end()) return 0;

    const TLevelParams levels{.pan = pan, .volume = velocity, .pitch = float(key) * 100 - sdk::kPitchOrigin};
    *voice = {.params = {levels, levels}, .tag = ++lastTag, .key = key};
    // Only the final levels are bent. The initial ones keep the key's own pitch, from which bend
    // works out each new value.
    voice->params.finalLevels.pitch += bendCents;
    voice->handle = instance->TriggerVoice(&voice->params, voice->tag);
    // Clearing the record frees it and sets its tag to 0, which is then the answer.
    if (voice->handle == sdk::kNoVoice) *voice = {};
    return voice->tag;
}

void Host::release(TVoiceTag tag) {
    const auto voice = std::ranges::find(voices, tag, &Voice::tag);
    // Tag 0 would match a free record, so it is ruled out here. The record stays taken after the
    // release, since the voice may still be fading.
    if (tag == 0 || voice == voices.end() || voice->released) return;
    voice->released = true;
    instance->Voice_Release(voice->handle);
}

void Host::noteOff(int key) {
    // Every voice still held on this key is released, including one that the piano roll started.
    for (Voice& voice : voices) {
        if (voice.tag == 0 || voice.key != key || voice.released) continue;
        voice.released = true;
        instance->Voice_Release(voice.handle);
    }
}

void Host::bend(float cents) {
    bendCents = cents;
    // Counting from the initial pitch keeps successive bends from adding up.
    for (Voice& voice : voices) voice.params.finalLevels.pitch = voice.params.initialLevels.pitch + cents;
}

void Host::midi(sdk::MidiMessage message) {
    int word = message.pack();
    switch (message.kind()) {
    case Kind::NoteOn:
        // In MIDI, a note-on with velocity 0 is a note-off.
        if (message.data2 == 0) return noteOff(message.data1);
        send(PluginMessage::LiveMidi, 0, word);
        noteOn(message.data1, float(message.data2) / 127);
        return;
    case Kind::NoteOff: return noteOff(message.data1);
    case Kind::PitchBend:
        // The two data bytes make a 14-bit value with its centre at 8192. With data2 at 96 and
        // data1 at 0 it is 12288, half of the way up, so 100 cents.
        return bend(kBendRangeCents * float((message.data2 << 7 | message.data1) - kBendCentre) / kBendCentre);
    case Kind::ProgramChange: program = message.data1; [[fallthrough]];
    case Kind::ControlChange: return instance->MIDIIn(word);
    }
}

void Host::changeProgram(int direction) {
    // The mask wraps at both ends: 127 + 1 gives 0, and 0 - 1 gives 127.
    midi(sdk::MidiMessage::of(Kind::ProgramChange, (program + direction) & 127));
}

void Host::stepPresets(int steps) {
    if (steps == 0) return;
    const int direction = steps > 0 ? 1 : -1;
    // For -3 steps, one change goes out, 4096 frames are rendered, two more changes follow, and
    // then a second render. The sound of both is thrown away.
    std::array<float, 2 * 4096> discarded{};

    // From a sound that is not in the list, any number of steps leads to one of its ends; so one goes first.
    changeProgram(direction);
    render(discarded);
    for (int taken = 1; taken < std::abs(steps); ++taken) changeProgram(direction);
    render(discarded);
}

void Host::render(std::span<float> frames) {
    for (Voice& voice : voices)
        if (voice.ended) kill(voice);
    if (rewind.exchange(false)) restartSong();

    // Read once, so the tempo holds for the whole block. At 120 bpm and 44100 Hz a beat lasts
    // 22050 frames. A stopped song has 0 here and does not move.
    const double beatsPerFrame = running ? bpm / (60.0 * framesPerSecond) : 0;
    while (!frames.empty()) {
        int count = int(frames.size() / 2);
        if (beatsPerFrame > 0) count = playRoll(beatsPerFrame, count);
        instance->Gen_Render(frames.data(), count);
        frames = frames.subspan(2 * std::size_t(count));
        // Moved on after rendering, so a plugin that asks for the position from within Gen_Render
        // gets the start of this piece.
        songBeats += count * beatsPerFrame;
    }
}

void Host::restartSong() {
    songBeats = 0;
    // Tags that are 0 or whose voices are already gone pass through release without effect.
    for (const TVoiceTag voice : rollPlayer.voices()) release(voice);
    rollPlayer.restart();
}

/// Plays the piano roll's notes that are due in the coming frame, and answers how many frames, at most `most`, come
/// before the next one.
int Host::playRoll(double beatsPerFrame, int most) {
    const double now = songBeats * kTicksPerQuarter;
    const double ticksPerFrame = beatsPerFrame * kTicksPerQuarter;
    if (ticksPerFrame >= kTicksPerQuarter) return most; // a beat a frame is no tempo
    while (const RollPlayer::Event* event = rollPlayer.next(now + ticksPerFrame / 2)) play(*event);
    const double framesAhead = std::round((rollPlayer.dueAt() - now) / ticksPerFrame);
    // At least one frame, so that render's loop moves on. Clamping comes before the conversion,
    // since a distant event might not fit an int.
    return int(std::clamp(framesAhead, 1.0, double(most)));
}

void Host::play(const RollPlayer::Event& event) {
    TVoiceTag& voice = rollPlayer.voiceOf(event);
    // Whatever still sounds in this event's place is let go first, for a start as well as an end.
    // A refused note stores 0, which a later release ignores.
    release(voice);
    voice = event.starts ? noteOn(event.key, event.velocity) : 0;
}

std::vector<std::uint8_t> Host::saveState() {
    MemoryStream stream;
    instance->SaveRestoreState(&stream, 1);
    return std::move(stream.bytes);
}

bool Host::loadState(std::vector<std::uint8_t> state) {
    // The call has no answer, but a plugin that took the state announces the multicore switch it found there.
    multicoreAnnounced = false;
    MemoryStream stream(std::move(state));
    instance->SaveRestoreState(&stream, 0);
    return multicoreAnnounced;
}

void* Host::openEditor(void* parent) {
    send(PluginMessage::ShowEditor, 0, sdk::toValue(parent));
    return instance->editorHandle;
}

void Host::closeEditor() {
    send(PluginMessage::ShowEditor, 0, 0);
}

void Host::idle() {
    // Runs first, so that hints and state changes the plugin reports from within it are dealt with
    // in this same call.
    instance->Idle_Public();
    if (hintHeld && onHint) onHint(stateChanged ? "" : heldHint.data());
    hintHeld = false;
    stateChanged = false;
}

std::intptr_t Host::Dispatcher(TPluginTag, sdk::HostMessage message, std::intptr_t, std::intptr_t value) {
    switch (message) {
    case sdk::HostMessage::GetSongPosition: sdk::fromValue<sdk::SongPosition>(value)->beats = songBeats; break;
    case sdk::HostMessage::SetMulticore: multicoreAnnounced = true; break;
    case sdk::HostMessage::StateChanged: stateChanged = true; break;
    case sdk::HostMessage::EditorResized:
        if (onEditorResized) onEditorResized();
        break;
    case sdk::HostMessage::AddToPianoRoll:
        roll = readRollBlock(sdk::fromValue<const void>(value));
        rollPlayer.offer(RollPlayer::loopOf(roll, kTicksPerBar));
        if (onPianoRoll) onPianoRoll();
        break;
    case sdk::HostMessage::ParamMenuPicked:
    case sdk::HostMessage::WantMidiInput:
    case sdk::HostMessage::ParamMenuEntry: break;
    }
    return 0;
}

void Host::OnHint(TPluginTag, const char* text) {
    // Longer text is cut to 255 characters, which leaves room for the closing zero. A later hint
    // replaces an earlier one.
    const std::size_t length = std::min(std::strlen(text), heldHint.size() - 1);
    std::copy_n(text, length, heldHint.begin());
    heldHint[length] = 0;
    hintHeld = true;
}

void Host::EndVoice(TVoiceTag tag, int) {
    const auto voice = std::ranges::find(voices, tag, &Voice::tag);
    if (tag == 0 || voice == voices.end()) return;
    voice->ended = true;
    // Here Voice_Kill reaches the plugin while it is still inside its own EndVoice call; with
    // Kill::Later, render does it before the next block.
    if (killTime == Kill::AtOnce) kill(*voice);
}

void Host::kill(Voice& voice) {
    // The handle lives in the record, so the plugin is called before the record is cleared for
    // reuse.
    instance->Voice_Kill(voice.handle);
    voice = {};
}

void Host::ComputeGains(float& left, float& right, float pan, float volume) {
    const engine::PanGains gains = engine::panGains(pan, volume);
    left = gains.left;
    right = gains.right;
}

} // namespace host
