/*
 * Hands drawn cycles from writers, who share a mutex, to an audio thread that takes no lock. A
 * writer builds in a stack that is neither held nor newest and publishes its index last; `ref`
 * picks that index up and crossfades to it.
 */
#include "engine/synth/WaveSlot.h"

#include <algorithm>

namespace engine {

WaveSlot::WaveSlot() {
    plain(); // built here so that the audio thread never has to
}

const WaveStack& WaveSlot::plain() {
    static const std::unique_ptr<WaveStack> stack = [] {
        auto saw = std::make_unique<WaveStack>();
        saw->build(plainSaw());
        return saw;
    }();
    return *stack;
}

void WaveSlot::set(const Cycle& cycle) {
    const std::scoped_lock lock(mutex);
    wave = cycle;
    drawn = true;
    if (!stacks) stacks = std::make_unique<Stacks>();
    const int target = freeStack();
    (*stacks)[target].build(cycle);
    // Stored only after the build, so whoever reads this index finds finished tables.
    published = target;
}

void WaveSlot::reset() {
    const std::scoped_lock lock(mutex);
    wave = plainSaw();
    drawn = false;
    published = kPlain;
}

Cycle WaveSlot::cycle() const {
    const std::scoped_lock lock(mutex);
    return wave;
}

int WaveSlot::freeStack() const {
    // A playing stack moves from `heldCurrent` to `heldPrevious`; read in any other order, it could slip between them.
    const int playing = heldCurrent;
    const int fading = heldPrevious;
    const int newest = published;
    int index = 0;
    while (index == playing || index == fading || index == newest) ++index;
    return index;
}

WaveRef WaveSlot::ref(float step, bool firstChunkOfBlock) {
    if (firstChunkOfBlock && fade >= 1.0f) takeNewest();
    // The chunk that takes a stack already moves one step: steps of 0.25 give 0.25, 0.5, 0.75 and
    // 1.
    fade = std::min(1.0f, fade + step);
    return {stackAt(previous), stackAt(current), fade};
}

void WaveSlot::takeNewest() {
    // The playing stack is announced here first, so it stays protected once `heldCurrent` names
    // another.
    heldPrevious = current;
    const int newest = published;
    if (newest == current) return;
    heldCurrent = newest;
    // A newer wave came in between; the old one plays on and a later block tries again.
    if (published != newest) return;
    previous = current;
    current = newest;
    fade = 0.0f;
}

const WaveStack* WaveSlot::stackAt(int index) const {
    return index == kPlain ? &plain() : &(*stacks)[index];
}

} // namespace engine
