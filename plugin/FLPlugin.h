#pragma once

#include "editor/Panel.h"
#include "engine/sound/Instrument.h"
#include "plugin/Automation.h"
#include "plugin/MidiInput.h"
#include "plugin/VoiceSlots.h"
#include "plugin/sdk/Plug.h"

#include <mutex>

/// One instance of Veltrinox, as the host drives it and as its editor reaches back.
///
/// The plugin lock keeps rendering, notes and set-up apart. The host may call back in while it ends a voice or
/// locks its mix, so those calls are made with the lock released. Parameters, MIDI and state need no lock at all.
class FLPlugin final : public TFruityPlug, public PanelHost {
public:
    FLPlugin(TFruityPlugHost* host, TPluginTag tag);
    ~FLPlugin() override;

    // For the host
    void DestroyObject() override;
    std::intptr_t Dispatcher(sdk::PluginMessage message, std::intptr_t index, std::intptr_t value) override;
    void Idle_Public() override { automation.reportFlagged(); }
    void SaveRestoreState(IStream* stream, int save) override;
    void GetName(sdk::NameSection section, int index, int value, char* out) override;
    int ProcessEvent(sdk::Event event, int value, int flags) override;
    int ProcessParam(int index, int value, int flags) override { return automation.process(index, value, flags); }
    void Gen_Render(float* buffer, int& frames) override;
    TVoiceHandle TriggerVoice(TVoiceParams* params, TVoiceTag tag) override;
    void Voice_Release(TVoiceHandle handle) override;
    void Voice_Kill(TVoiceHandle handle) override;
    void MIDIIn(int& message) override;

    // All sound comes from Gen_Render, so these have nothing to do.
    void Eff_Render(const float*, float*, int) override {}
    int Voice_ProcessEvent(TVoiceHandle, int, int, int) override { return 0; }
    int Voice_Render(TVoiceHandle, float*, int&) override { return 1; }
    void NewTick() override {}
    void MIDITick() override {}
    void MsgIn(std::intptr_t) override {}
    int OutputVoice_ProcessEvent(TVoiceHandle, int, int, int) override { return 0; }
    void OutputVoice_Kill(TVoiceHandle) override {}

    // For the editor
    engine::Instrument& instrument() override { return sound; }
    void beginEdit(int) override {}
    void edit(int param, float value) override;
    void endEdit(int) override {}
    void stateChanged() override { link.send(sdk::HostMessage::StateChanged); }
    void setMulticore(bool on) override;
    void resized(int, int) override { link.send(sdk::HostMessage::EditorResized); }
    bool insideFL() const override { return true; }
    bool paramMenu(int param, PanelWindow& window, int x, int y) override;
    void playNote(int note, float velocity) override;
    bool toPianoRoll(const std::vector<engine::ChopEvent>& notes) override;

private:
    /// Runs `work` under the plugin lock and answers what it does.
    template <class Work> auto locked(Work work) {
        const std::lock_guard guard(pluginLock);
        return work();
    }

    void showEditor(void* parent);
    void retire();
    void postSongPosition();
    void renderChunk(int frames);
    void addChunkTo(float* buffer, int frames);

    plugin::HostLink link;
    Panel* editor = nullptr;
    std::recursive_mutex pluginLock;
    std::atomic<bool> multicore = false;
    std::atomic<bool> playing = false;
    std::atomic<int> ticksPerQuarter = 96;
    std::array<float, engine::kBlockSamples> left{};
    std::array<float, engine::kBlockSamples> right{};

    alignas(128) engine::Instrument sound;
    plugin::VoiceSlots voices{*link.host, sound};
    plugin::Automation automation{link, sound};
    plugin::MidiInput midi{sound, automation};
};

/// What the host reads about the plugin.
extern const TFruityPlugInfo gInfo;

/// The instance last created, opened, focused, played or edited. Only it follows controllers and program changes.
extern std::atomic<FLPlugin*> gActive;
