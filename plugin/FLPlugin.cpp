// An instance's life, and what it answers the host and the editor. Audio and notes are in FLPluginAudio.cpp.
#include "plugin/FLPlugin.h"

#include "engine/params/ParamTable.h"
#include "engine/params/ParamText.h"
#include "engine/params/ParamValue.h"
#include "platform/PanelWindow.h"
#include "plugin/HostFormats.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace {

using engine::Param;
using sdk::HostMessage;
using sdk::MidiMessage;

// The most that GetName writes, closing zero included, so the host's buffer must hold this many
// bytes.
constexpr std::size_t kTextSize = 64;
// Lies above the ids of the host's own entries, which hostMenuFor numbers from 1 to at most 100.
constexpr int kResetMenuId = 1000;
constexpr int kVoiceLevels = 2;

int paramInfo(std::intptr_t index) {
    if (!engine::isParam(index)) return 0;
    switch (engine::kParams[static_cast<Param>(index)].kind) {
    case engine::ParamKind::Choice: return sdk::kParamStepped;
    case engine::ParamKind::Bipolar: return sdk::kParamCentred;
    case engine::ParamKind::Percent:
    case engine::ParamKind::Logarithmic:
    case engine::ParamKind::Square:
    case engine::ParamKind::Linear:
    case engine::ParamKind::EnvelopeTime: return 0;
    }
    return 0;
}

} // namespace

const TFruityPlugInfo gInfo{.sdkVersion = 1,
                            .longName = "Veltrinox",
                            .shortName = "Veltrinox",
                            .flags = 0x08200011,
                            .paramCount = engine::kParamCount};

std::atomic<FLPlugin*> gActive = nullptr;

TFruityPlug* CreatePlugInstance(TFruityPlugHost* host, TPluginTag tag) {
    return new FLPlugin(host, tag);
}

FLPlugin::FLPlugin(TFruityPlugHost* host, TPluginTag tag) : link{host, tag} {
    hostTag = tag;
    info = &gInfo;
    setMulticore(true);
    controls::refresh(true);
    link.send(HostMessage::WantMidiInput, 0, 1);
    gActive = this;
    sound.setPhraseLevels(voices.plainNote(60, engine::kHostVelocity));
}

FLPlugin::~FLPlugin() {
    retire();
}

void FLPlugin::DestroyObject() {
    // The host may do this from inside one of the editor's menus, with our own calls still on the stack.
    retire();
    // The destructor runs retire a second time, which then finds no editor to close.
    PanelWindow::afterEvents([this] { delete this; });
}

void FLPlugin::retire() {
    showEditor(nullptr);
    FLPlugin* self = this;
    // Clears gActive only if it still points here, so another instance that has taken over keeps
    // its place. The exchange overwrites its first argument on failure, hence the copy of this.
    gActive.compare_exchange_strong(self, nullptr);
}

void FLPlugin::showEditor(void* parent) {
    // An editor that is still open goes first, so there is at most one. A null parent just closes
    // it.
    if (editor) editor->destroy();
    editor = nullptr;
    editorHandle = nullptr;
    if (!parent) return;

    gActive = this;
    editor = Panel::create(parent, *this);
    editorHandle = editor->window();
}

std::intptr_t FLPlugin::Dispatcher(sdk::PluginMessage message, std::intptr_t index, std::intptr_t value) {
    using enum sdk::PluginMessage;
    switch (message) {
    case ShowEditor: showEditor(sdk::fromValue<void>(value)); break;
    // Flushing and changing the sample rate take the lock because Gen_Render uses the same
    // instrument on the mixing thread.
    case Flush: locked([&] { sound.flush(); }); break;
    case SetSampleRate: locked([&] { sound.setSampleRate(static_cast<double>(value)); }); break;
    case UsesVoiceLevel: return index >= 0 && index < kVoiceLevels;
    case SetPlaying: playing = value != 0; break;
    case SetTimeSignature:
        // A missing signature, or one with no positive tick count, leaves the last good value for
        // toPianoRoll to scale by.
        if (const auto* time = sdk::fromValue<const sdk::TimeSignature>(value); time && time->ticksPerQuarter > 0)
            ticksPerQuarter = time->ticksPerQuarter;
        break;
    case SetFocus:
        if (value != 0) gActive = this;
        break;
    case LiveMidi:
        // Playing a note live makes this the instance that MIDIIn lets controllers through to.
        if (MidiMessage::unpack(value).kind() == MidiMessage::Kind::NoteOn) gActive = this;
        break;
    case GetParamInfo: return paramInfo(index);
    }
    return 0;
}

void FLPlugin::GetName(sdk::NameSection section, int index, int value, char* out) {
    if (!out) return;
    *out = 0;
    // The cast comes before the range check, but param is used only where isParam has held. An
    // unknown section or index leaves the text empty.
    const auto param = static_cast<Param>(index);
    if (section == sdk::NameSection::Param && engine::isParam(index))
        std::snprintf(out, kTextSize, "%s", engine::kParams[param].name);
    if (section == sdk::NameSection::ParamValue && engine::isParam(index))
        engine::formatValue(param, plugin::Automation::toNormalised(value), out, kTextSize);
    if (section == sdk::NameSection::VoiceLevel)
        std::snprintf(out, kTextSize, "%s", index == 0 ? "Mod X (cutoff)" : "Mod Y (resonance)");
}

int FLPlugin::ProcessEvent(sdk::Event event, int value, int) {
    // The host passes the tempo as the bits of a float: 0x42F00000 is 120. For other events the
    // result is meaningless and goes unused. NaN fails the comparison with 1 below.
    const auto beatsPerMinute = std::bit_cast<float>(value);
    // An infinite tempo would send every step and beat of the engine to infinity and hang the audio thread.
    if (event == sdk::Event::Tempo && beatsPerMinute > 1 && std::isfinite(beatsPerMinute)) sound.tempo = beatsPerMinute;
    return 0;
}

void FLPlugin::MIDIIn(int& message) {
    const MidiMessage event = MidiMessage::unpack(message);
    const MidiMessage::Kind kind = event.kind();
    if (kind != MidiMessage::Kind::ControlChange && kind != MidiMessage::Kind::ProgramChange) return;

    FLPlugin* active = nullptr;
    // If no instance is active, the exchange makes this one active and the message goes on. If it
    // fails, active receives the current holder: this instance goes on, another one means the
    // message is not ours.
    if (!gActive.compare_exchange_strong(active, this) && active != this) return;

    if (kind == MidiMessage::Kind::ProgramChange)
        midi.programChange(event.data1);
    else
        midi.controlChange(event.data1, static_cast<float>(event.data2) / 127);
}

void FLPlugin::SaveRestoreState(IStream* stream, int save) {
    if (save) return plugin::writeState(*stream, sound.save());

    const engine::Bytes state = plugin::readState(*stream);
    // These values stand for whatever load does not fill in. If load fails, the method returns
    // before either setting is touched.
    int storedMulticore = 1;
    bool storedKnobs = false;
    if (!sound.load(state.data(), state.size(), &storedMulticore, &storedKnobs)) return;
    setMulticore(storedMulticore != 0);
    sound.mapKnobs = storedKnobs;
}

void FLPlugin::edit(int param, float value) {
    // Editing makes the instance active even when the index turns out not to be a parameter.
    gActive = this;
    if (!engine::isParam(param)) return;
    sound.setValue(static_cast<Param>(param), value);
    automation.report(static_cast<Param>(param));
}

void FLPlugin::setMulticore(bool on) {
    // The lock keeps the switch from falling inside a block being rendered. addChunkTo reads
    // multicore to decide whether to lock the host's mix, so the host is told of each change as
    // well.
    locked([&] {
        sound.setMulticore(on);
        multicore = on;
    });
    link.send(HostMessage::SetMulticore, 0, on);
    ++sound.changeCount;
}

bool FLPlugin::paramMenu(int param, PanelWindow& window, int x, int y) {
    std::vector<MenuItem> items = plugin::hostMenuFor(link, param);
    if (items.empty()) return false;
    items.push_back({.separator = true});
    items.push_back({.id = kResetMenuId, .text = L"Reset to default"});

    // The host may call DestroyObject while the menu is open. Because that puts off the delete,
    // the members can still be used below.
    const int picked = window.popup(items, x, y);
    if (picked == kResetMenuId)
        edit(param, engine::defaultNorm(static_cast<Param>(param)));
    else if (picked > 0)
        link.send(HostMessage::ParamMenuPicked, param, picked - 1);
    return true;
}

bool FLPlugin::toPianoRoll(const std::vector<engine::ChopEvent>& notes) {
    if (notes.empty()) return false;
    // The host gets a bare pointer into this block, which is valid only until the method returns.
    engine::Bytes block = plugin::pianoRollBlock(notes, ticksPerQuarter);
    link.send(HostMessage::AddToPianoRoll, 0, sdk::toValue(block.data()));
    return true;
}
