#pragma once

#include "plugin/sdk/PlugHost.h"
#include "plugin/sdk/Stream.h"

namespace sdk {

/// What the host can tell or ask a plugin's dispatcher.
enum class PluginMessage : std::intptr_t {
    ShowEditor = 0, ///< value: the parent view, or 0 to close the editor
    Flush = 2,
    SetSampleRate = 4,     ///< value: Hz
    UsesVoiceLevel = 7,    ///< index: per-voice level; answers 1 or 0
    SetPlaying = 12,       ///< value: 1 or 0
    SetTimeSignature = 14, ///< value: a TimeSignature
    SetFocus = 22,         ///< value: 1 or 0
    LiveMidi = 24,         ///< value: a packed MidiMessage
    GetParamInfo = 26,     ///< index: parameter; answers kParamStepped, kParamCentred or 0
};

constexpr int kParamStepped = 1;
constexpr int kParamCentred = 4;

enum class NameSection : int { Param = 0, ParamValue = 1, VoiceLevel = 4 };

enum class Event : int { Tempo = 0 }; ///< value: the bits of a float

/// Flags of ProcessParam.
constexpr int kSetValue = 1;
constexpr int kGetValue = 2;
constexpr int kShowHint = 4;

} // namespace sdk

#pragma pack(push, 4)
struct TFruityPlugInfo {
    std::int32_t sdkVersion = 0;
    const char* longName = nullptr;
    const char* shortName = nullptr;
    std::int32_t flags = 0;
    std::int32_t paramCount = 0;
    std::int32_t reserved[33] = {};
};
#pragma pack(pop)
static_assert(offsetof(TFruityPlugInfo, shortName) == 12 && offsetof(TFruityPlugInfo, paramCount) == 24);

/// A plugin as the host sees it. The order of the fields and of the operations is the binary interface.
class TFruityPlug {
public:
    TPluginTag hostTag = 0;
    const TFruityPlugInfo* info = nullptr;
    void* editorHandle = nullptr; ///< the editor's native view while it is open

    virtual void DestroyObject() { delete this; }
    virtual std::intptr_t Dispatcher(sdk::PluginMessage message, std::intptr_t index, std::intptr_t value) = 0;
    virtual void Idle_Public() = 0;
    virtual void SaveRestoreState(IStream* stream, int save) = 0;
    virtual void GetName(sdk::NameSection section, int index, int value, char* out) = 0;
    virtual int ProcessEvent(sdk::Event event, int value, int flags) = 0;
    virtual int ProcessParam(int index, int value, int flags) = 0;

    /// Buffers hold interleaved stereo frames. A generator adds to what is already there.
    virtual void Eff_Render(const float* source, float* destination, int frames) = 0;
    virtual void Gen_Render(float* buffer, int& frames) = 0;

    virtual TVoiceHandle TriggerVoice(TVoiceParams* params, TVoiceTag tag) = 0;
    virtual void Voice_Release(TVoiceHandle handle) = 0;
    virtual void Voice_Kill(TVoiceHandle handle) = 0;
    virtual int Voice_ProcessEvent(TVoiceHandle handle, int event, int value, int flags) = 0;
    virtual int Voice_Render(TVoiceHandle handle, float* buffer, int& frames) = 0;

    virtual void NewTick() = 0;
    virtual void MIDITick() = 0;
    virtual void MIDIIn(int& message) = 0;
    virtual void MsgIn(std::intptr_t message) = 0;
    virtual int OutputVoice_ProcessEvent(TVoiceHandle handle, int event, int value, int flags) = 0;
    virtual void OutputVoice_Kill(TVoiceHandle handle) = 0;

    virtual ~TFruityPlug() = default;
};

/// A plugin library's one export. The host ends the instance with DestroyObject.
extern "C" [[gnu::visibility("default")]] TFruityPlug* CreatePlugInstance(TFruityPlugHost* host, TPluginTag tag);
