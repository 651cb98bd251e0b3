/*
 * Implements the plugin interface with empty bodies or fixed results, so a derived fake needs to
 * write only the overrides it cares about.
 */
#pragma once

#include "plugin/sdk/Plug.h"

namespace test {

/// A plugin that answers every call of the host with nothing, for fakes that override only what they watch.
struct QuietPlugin : TFruityPlug {
    std::intptr_t Dispatcher(sdk::PluginMessage, std::intptr_t, std::intptr_t) override { return 0; }
    void Idle_Public() override {}
    void SaveRestoreState(IStream*, int) override {}
    // The buffer is left as it was, so a caller must fill it before reading it.
    void GetName(sdk::NameSection, int, int, char*) override {}
    int ProcessEvent(sdk::Event, int, int) override { return 0; }
    int ProcessParam(int, int, int) override { return 0; }
    // Leaves the output untouched: the input is not copied through.
    void Eff_Render(const float*, float*, int) override {}
    // Neither the buffer nor the length is changed, so the caller's own values stand.
    void Gen_Render(float*, int&) override {}
    TVoiceHandle TriggerVoice(TVoiceParams*, TVoiceTag) override { return sdk::kNoVoice; }
    void Voice_Release(TVoiceHandle) override {}
    void Voice_Kill(TVoiceHandle) override {}
    int Voice_ProcessEvent(TVoiceHandle, int, int, int) override { return 0; }
    int Voice_Render(TVoiceHandle, float*, int&) override { return 0; }
    void NewTick() override {}
    void MIDITick() override {}
    void MIDIIn(int&) override {}
    void MsgIn(std::intptr_t) override {}
    int OutputVoice_ProcessEvent(TVoiceHandle, int, int, int) override { return 0; }
    void OutputVoice_Kill(TVoiceHandle) override {}
};

} // namespace test
