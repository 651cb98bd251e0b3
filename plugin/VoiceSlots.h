#pragma once

#include "engine/core/Sizes.h"
#include "engine/synth/VoiceInput.h"
#include "plugin/sdk/PlugHost.h"

#include <array>
#include <optional>
#include <span>

namespace engine {
class Instrument;
}

namespace plugin {

/// Ties the host's voices and the editor's notes to the engine's key slots; slot k drives voice k.
///
/// A host voice keeps its slot until the host kills it, however long ago it fell silent. So nothing here ends one:
/// it only names the voices that the caller, once it has let go of the plugin lock, must ask the host to end.
/// Every call is made under that lock.
class VoiceSlots {
public:
    using Tags = std::array<TVoiceTag, engine::kKeySlots>;

    VoiceSlots(TFruityPlugHost& owner, engine::Instrument& instrument) : host(owner), sound(instrument) {}

    /// Answers sdk::kNoVoice when every slot is taken.
    TVoiceHandle start(TVoiceParams& params, TVoiceTag tag);
    void release(TVoiceHandle handle);
    void kill(TVoiceHandle handle);

    /// Gives up the oldest releasing note, or else the oldest of all. Answers the host voice to end, 0 for none.
    TVoiceTag steal();

    /// An editor note never takes a host voice's slot; with no other to be had it is dropped.
    void pressKey(int key, float velocity);
    void releaseKey(int key);

    /// Hands the engine the host voices' current pitch, gains and filter offsets.
    void followHostLevels();

    /// The host voices that have fallen silent since the last call, written into `room`.
    std::span<const TVoiceTag> takeFinished(Tags& room);

    /// The levels of a centred note that no host voice stands behind.
    engine::VoiceInput plainNote(int key, float velocity) const;

private:
    struct Slot {
        TVoiceParams* hostVoice = nullptr;
        TVoiceTag tag = 0;
        bool ended = false; ///< the host has been asked to end the voice
        float velocity = 0.78f;
        int key = -1;
        bool local = false; ///< an editor note
        bool down = false;  ///< its key has not been released
    };

    std::optional<int> findFree();
    std::optional<int> slotOf(TVoiceHandle handle) const;
    engine::VoiceInput inputFor(const TLevelParams& levels, float velocity) const;
    void occupy(int index, const Slot& slot, const engine::VoiceInput& input);
    void empty(int index);
    void liftUnlessHeld(int key);

    TFruityPlugHost& host;
    engine::Instrument& sound;
    std::array<Slot, engine::kKeySlots> slots;
};

} // namespace plugin
