#pragma once

#include "plugin/sdk/Types.h"

namespace sdk {

/// What a plugin can tell or ask the host's dispatcher.
enum class HostMessage : std::intptr_t {
    ParamMenuPicked = 0, ///< index: parameter; value: entry
    EditorResized = 2,
    WantMidiInput = 5,    ///< value: 1
    AddToPianoRoll = 17,  ///< value: a RollHeader followed by its notes
    ParamMenuEntry = 18,  ///< index: parameter; value: entry; answers a MenuEntry or null
    SetMulticore = 33,    ///< value: 1 or 0
    GetSongPosition = 36, ///< value: a SongPosition to fill
    StateChanged = 48,
};

} // namespace sdk

/// The host as a plugin sees it. Operations are found by their position in the virtual table, so the ones
/// we never call still hold their places.
class TFruityPlugHost {
public:
    virtual std::intptr_t Dispatcher(TPluginTag sender, sdk::HostMessage message, std::intptr_t index,
                                     std::intptr_t value) = 0;
    virtual void OnParamChanged(TPluginTag sender, int index, int value) = 0;
    virtual void OnHint(TPluginTag sender, const char* text) = 0;
    virtual void unused3() {}
    virtual void unused4() {}

    /// Asks the host to end a voice. It answers with Voice_Kill, from inside this call or later.
    virtual void EndVoice(TVoiceTag voice, int killHandle) = 0;
    virtual void unused6() {}
    virtual void unused7() {}
    virtual void unused8() {}
    virtual void unused9() {}
    virtual void unused10() {}
    virtual void unused11() {}
    virtual void unused12() {}
    virtual void unused13() {}
    virtual void unused14() {}
    virtual void unused15() {}
    virtual void unused16() {}
    virtual void unused17() {}
    virtual void unused18() {}
    virtual void unused19() {}
    virtual void unused20() {}
    virtual void unused21() {}
    virtual void unused22() {}
    virtual void unused23() {}
    virtual void unused24() {}
    virtual void unused25() {}
    virtual void unused26() {}
    virtual void unused27() {}
    virtual void unused28() {}
    virtual void unused29() {}
    virtual void unused30() {}

    virtual void ComputeGains(float& left, float& right, float pan, float volume) = 0;
    virtual void unused32() {}
    virtual void unused33() {}

    /// A plugin that has announced multicore rendering writes to the host's buffer only between these two.
    virtual void LockMix() = 0;
    virtual void UnlockMix() = 0;

protected:
    ~TFruityPlugHost() = default;
};
