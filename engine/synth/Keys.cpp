/*
 * Moves sounds between key slots as keys go down and up, so that in Mono and Legato one sound
 * carries on while other held keys wait silently. Key events change the pool at once, except that
 * a sounding key lifted during a walk with others waiting is only marked as pending. settle
 * resolves that mark before the next block, picks the lead and lists the keys to walk. Serial
 * numbers tell which key is newest and, compared with blockStartSerial, which keys belong to a new
 * chord.
 */
#include "engine/synth/Keys.h"

#include "engine/synth/Macros.h"

#include <utility>

namespace engine {

// LastKey counts as not walking: each new key then takes the sound, as it does without a sequence.
bool Keys::walking() const {
    return mode() != VoiceMode::Poly && controls.isOn(Param::Sequencer) && !controls.isOn(Param::SequencerMode) &&
           controls.choice<SequencerKeys>(Param::SequencerKeys) != SequencerKeys::LastKey;
}

int Keys::newestWaiting() const {
    return pool.newestKey([this](int slot) { return isWaiting(slot); });
}

// From the macros' present positions: a note that starts now must not wait for their smoothing.
float Keys::shapedPhaseLock() const {
    const Macros macros = Macros::read([this](Param param) { return controls.value(param); });
    return shapeKnob(Param::UnisonPhaseLock, phaseLock(), macros, FilterType{});
}

void Keys::press(int slot) {
    const VoiceInput& levels = pool.live(slot);
    const auto othersSounding = [this, slot](int other) { return other != slot && pool.isSounding(other); };
    const int previous = mode() == VoiceMode::Poly ? kNoSlot : pool.newestKey(othersSounding);

    // A previous sound already in its release is no lead to wait for, so the new key takes it over
    // even during a walk.
    if (previous != kNoSlot && !pool[previous].releasing && walking()) {
        pool.makeSilentKey(slot);
        pool[slot].noteSerial = pool.nextSerial();
        pool.setLastPitch(levels.pitch);
        return;
    }
    if (previous == kNoSlot)
        pool.start(slot, levels, shapedPhaseLock());
    else
        takeSound(slot, previous);
    pool.noteStruck(levels.pitch);
}

void Keys::takeSound(int slot, int from) {
    pool.takeOver(slot, from, pool.live(slot), pool.nextSerial(), mode() == VoiceMode::Mono, shapedPhaseLock());
    for (int other = 0; other < kKeySlots; ++other) {
        if (other == slot || !pool.isSounding(other)) continue;
        // A slot whose key is up has nothing to come back to and is freed; a held one stays as a
        // silent key that can get the sound back.
        const bool keyIsUp = pool[other].releasing || pool[other].handOverPending;
        if (keyIsUp)
            pool.free(other);
        else
            pool.makeSilentKey(other);
    }
}

void Keys::lift(int slot) {
    if (!pool[slot].on) return;
    if (pool[slot].silentKey)
        pool.free(slot);
    else if (walking() && newestWaiting() != kNoSlot)
        pool[slot].handOverPending = true;
    else if (!giveBack(slot))
        pool.release(slot);
    // Lifting a silent key may remove the last heir. With the lead pending and one key waiting,
    // that key's lift frees its slot, and the lead's sound is released here rather than at the
    // next block.
    releaseHeirless();
}

void Keys::kill(int slot) {
    if (pool.isSounding(slot) && !pool[slot].releasing) {
        // The slot is freed just below, so the hand-over cannot be put off until settle as it is
        // in lift.
        if (walking() || pool[slot].handOverPending)
            handOver(slot);
        else
            giveBack(slot);
    }
    pool.free(slot);
    releaseHeirless();
}

bool Keys::giveBack(int slot) {
    const int heir = newestWaiting();
    if (heir == kNoSlot) return false;
    pool.takeOver(heir, slot, pool.live(heir), pool.nextSerial(), mode() == VoiceMode::Mono, phaseLock());
    pool.setLastPitch(pool.live(heir).pitch);
    pool.free(slot);
    return true;
}

// Keys the sequence has already heard come before those of a new chord; then the first in walking order.
int Keys::chooseHeir() const {
    const auto order = controls.choice<SequencerKeys>(Param::SequencerKeys);
    const auto rank = [&](int slot) {
        const std::uint32_t serial = pool[slot].noteSerial;
        double place = serial;
        if (order == SequencerKeys::Up || order == SequencerKeys::UpDown) place = pool.live(slot).pitch;
        if (order == SequencerKeys::Down) place = -pool.live(slot).pitch;
        // With blockStartSerial 10 and order Up, waiting serials 8, 9 and 12 at 700, 400 and 0
        // cents rank as (false, 700), (false, 400) and (true, 0): serial 9 inherits, although 12
        // is the lowest key.
        return std::pair{serial > blockStartSerial, place};
    };
    int heir = kNoSlot;
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (isWaiting(slot) && (heir == kNoSlot || rank(slot) < rank(heir))) heir = slot;
    return heir;
}

int Keys::handOver(int slot) {
    const int heir = chooseHeir();
    if (heir == kNoSlot) return kNoSlot;

    // Read before the copy below overwrites the heir's own serial.
    const std::uint32_t serial = pool[heir].noteSerial;
    if (serial > blockStartSerial) {
        pool.takeOver(heir, slot, pool.live(heir), serial, mode() == VoiceMode::Mono, phaseLock());
        pool.markOnset();
    } else {
        // Part of the same chord: the sound changes its slot and nothing else, so the sequence runs on.
        pool[heir] = pool[slot];
        pool[heir].noteSerial = serial;
        // The copied mark belongs to the lifted key. Left set, it would make the next settle hand
        // on or release the heir, whose own key is still down.
        pool[heir].handOverPending = false;
        pool.input(heir).ramp = pool.input(slot).ramp;
        pool.input(heir).rampSerial = serial;
    }
    pool.free(slot);
    return heir;
}

void Keys::releaseHeirless() {
    if (newestWaiting() != kNoSlot) return;
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (pool[slot].handOverPending) pool.release(slot);
}

void Keys::settle(bool keysCaptured) {
    walked.count = 0;
    lead = kNoSlot;
    if (!keysCaptured) {
        chooseLead();
        wakeStrandedKey();
    }
    if (lead != kNoSlot && !pool[lead].releasing) {
        if (walking())
            listWalkedKeys();
        else
            leadFromNewestKey();
    }
    // Moved on only at the end, because handOver, reached through chooseLead, still compares with
    // the previous block's mark.
    blockStartSerial = pool.lastSerial();
}

void Keys::chooseLead() {
    lead = pool.newestKey([this](int slot) { return pool.isSounding(slot); });
    if (lead == kNoSlot) return;

    // Only the lead's sound can be handed over, so any other pending one ends here.
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (slot != lead && pool[slot].handOverPending) pool.release(slot);
    if (!pool[lead].handOverPending) return;

    if (const int heir = handOver(lead); heir != kNoSlot)
        lead = heir;
    else
        pool.release(lead);
}

// A change of mode can take away the voice that held keys were waiting for; the newest of them then sounds.
void Keys::wakeStrandedKey() {
    const int waiting = newestWaiting();
    const auto isHeldNote = [this](int slot) { return pool.isSounding(slot) && !pool[slot].releasing; };
    if (waiting == kNoSlot || pool.newestKey(isHeldNote) != kNoSlot) return;
    pool.start(waiting, pool.live(waiting), pool.live(waiting).pitch, phaseLock());
    lead = waiting;
}

void Keys::listWalkedKeys() {
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (slot != lead && pool.isSounding(slot)) return; // voices left over from Poly each play their own key
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (pool[slot].on) walked.insert({slot, pool[slot].noteSerial, pool.live(slot).pitch});
}

// Restores last-note priority once a sequence has stopped walking, wherever it left the sound.
void Keys::leadFromNewestKey() {
    const auto competes = [this](int slot) { return pool.isSilentKey(slot); };
    const int newest = mode() == VoiceMode::Poly ? kNoSlot : pool.newestKey(competes);

    // The newest key keeps its serial when it takes the sound, so the order of the held keys stays
    // as it was played.
    if (newest != kNoSlot && pool[newest].noteSerial > pool[lead].noteSerial) {
        pool.takeOver(newest, lead, pool.live(newest), pool[newest].noteSerial, false, 0);
        pool.makeSilentKey(lead);
        lead = newest;
    } else if (pool[lead].followSlot != lead || pool[lead].followSerial != pool[lead].noteSerial) {
        SlotInput& input = pool.input(lead);
        input.ramp = input.live.withGainsOf(input.ramp);
        pool[lead].followOwnKey(lead);
    }
}

} // namespace engine
