/*
 * Two flags per slot carry the state: down goes with the key itself, while held lasts until the
 * key is dropped or forgotten, and a silent key in the pool keeps the slot occupied meanwhile.
 */
#include "engine/synth/CapturedKeys.h"

#include <algorithm>

namespace engine {

bool CapturedKeys::any() const {
    return std::any_of(keys.begin(), keys.end(), [](const Key& candidate) { return candidate.held; });
}

bool CapturedKeys::anyDown() const {
    return std::any_of(keys.begin(), keys.end(), [](const Key& candidate) { return candidate.down; });
}

void CapturedKeys::press(int slot) {
    // adopt() copies this serial into pressSerial, so it must be drawn first; a key adopted
    // directly keeps the serial it already had.
    pool[slot].noteSerial = pool.nextSerial();
    pool[slot].followOwnKey(slot);
    adopt(slot);
}

void CapturedKeys::adopt(int slot) {
    key(slot) = {.held = true, .down = true, .pressSerial = pool[slot].noteSerial};
    pool.makeSilentKey(slot);
}

void CapturedKeys::lift(int slot, bool hold) {
    key(slot).down = false;
    if (!hold) drop(slot);
}

void CapturedKeys::drop(int slot) {
    forget(slot);
    pool.freeIfSilent(slot);
}

void CapturedKeys::dropLifted() {
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (has(slot) && !isDown(slot)) drop(slot);
}

void CapturedKeys::reclaimSlots() {
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (has(slot) && !pool[slot].on) pool.makeSilentKey(slot);
}

} // namespace engine
