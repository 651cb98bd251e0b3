#pragma once

#include "engine/synth/CapturedKeys.h"
#include "engine/synth/HeldKeys.h"
#include "engine/synth/SynthControls.h"
#include "engine/synth/VoicePool.h"

#include <cstdint>

namespace engine {

/// Normal play in Poly, Mono and Legato: what a key does when neither arpeggiator nor phrase player takes it.
///
/// A host frees a slot soon after its key goes up, so a sound cannot stay in the slot it began in. In Mono and
/// Legato it moves instead. A new key takes it over and the old key waits in silence; when the new key goes up,
/// the sound is given back to the newest key still waiting.
///
/// While a sequence *walks* the held keys it is the other way round: the first voice, the lead, plays on and new
/// keys wait for the sequence to visit them. When the lead's own key goes up, its sound is handed over to a
/// waiting key. That is put off until the next block, so that letting go of a whole chord ends the note and a
/// change of chord is seen as one.
class Keys {
public:
    Keys(const SynthControls& settings, VoicePool& voices, const CapturedKeys& capturedKeys)
        : controls(settings), pool(voices), captured(capturedKeys) {}

    /// The slot's live input must be set already.
    void press(int slot);
    void lift(int slot);
    void kill(int slot);

    /// Before each block: picks the lead, completes a hand-over and lists the keys to walk. It stands aside
    /// while `keysCaptured`.
    void settle(bool keysCaptured);

    [[nodiscard]] int leadSlot() const { return lead; }
    [[nodiscard]] const HeldKeys& walkedKeys() const { return walked; }

private:
    [[nodiscard]] VoiceMode mode() const { return controls.choice<VoiceMode>(Param::VoiceMode); }
    [[nodiscard]] bool walking() const;
    [[nodiscard]] bool isWaiting(int slot) const { return pool.isSilentKey(slot) && !captured.has(slot); }
    [[nodiscard]] int newestWaiting() const;
    [[nodiscard]] float phaseLock() const { return controls.value(Param::UnisonPhaseLock); }
    [[nodiscard]] float shapedPhaseLock() const;

    void takeSound(int slot, int from);
    bool giveBack(int slot);
    [[nodiscard]] int chooseHeir() const;
    int handOver(int slot);
    void releaseHeirless();

    void chooseLead();
    void wakeStrandedKey();
    void listWalkedKeys();
    void leadFromNewestKey();

    const SynthControls& controls;
    VoicePool& pool;
    const CapturedKeys& captured;

    HeldKeys walked;
    int lead = kNoSlot;
    std::uint32_t blockStartSerial = 0; ///< keys with a larger serial went down after the last block began
};

} // namespace engine
