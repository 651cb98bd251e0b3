/*
 * Builds each oscillator's unison layout into the next slot of its ring and points the patch at
 * it, so earlier patches of the block keep theirs. Work is done only after a request or while some
 * ring crossfades. The newest layout is both the start of the next crossfade and what beginBlock
 * carries over into slot 0.
 */
#include "engine/synth/StackRings.h"

#include "engine/synth/Oscillators.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kCrossfadeSeconds = 0.04f;

// Only ever lowers a side: position 0.25 scales the left levels by 0.75 and leaves the right ones
// alone.
void pan(Stack& stack, float position) {
    for (float& level : stack.levelLeft) level *= std::min(1.0f, 1.0f - position);
    for (float& level : stack.levelRight) level *= std::min(1.0f, 1.0f + position);
}

// Voices that are leaving fade out at their old pitch; the others glide to their new levels.
void glideFrom(const Stack& old, Stack& stack, float smoothing) {
    // The new layout has reset these voices to ratio 1 and no detune, which would make them jump
    // in pitch while still audible.
    for (int i = stack.count; i < old.count; ++i) {
        stack.ratio[i] = old.ratio[i];
        stack.detune[i] = old.detune[i];
    }
    for (int i = 0; i < kUnisonVoices; ++i) {
        stack.levelLeft[i] = old.levelLeft[i] + (stack.levelLeft[i] - old.levelLeft[i]) * smoothing;
        stack.levelRight[i] = old.levelRight[i] + (stack.levelRight[i] - old.levelRight[i]) * smoothing;
    }
    // Leaving voices stay in the count, or they would be cut off instead of fading.
    stack.count = std::max(stack.count, old.count);
}

} // namespace

bool stacked(Param param) {
    return std::ranges::any_of(kOsc, [param](const OscParams& osc) {
        return param == osc.level || param == osc.voices || param == osc.mix || param == osc.width ||
               param == osc.spread || param == osc.stack || param == osc.pan;
    });
}

void StackRings::beginBlock(Patch& patch) {
    for (int osc = 0; osc < kOscillators; ++osc) {
        Ring& ring = rings[osc];
        if (ring.newest == 0) continue;
        // Overwrites slot 0, so patches of the last block must no longer be in use.
        ring.slots.front() = ring.slots[ring.newest];
        ring.newest = 0;
        patch.stack[osc] = &ring.slots.front();
    }
}

void StackRings::forget() {
    for (Ring& ring : rings) {
        // A key of 0 differs from that of any real layout, yet rules out a crossfade in restack.
        ring.key = 0;
        ring.crossfadeSeconds = 0.0f;
    }
    request();
}

void StackRings::update(Patch& patch, float smoothing, int n, bool anyActive) {
    const auto crossfading = [](const Ring& ring) { return ring.crossfadeSeconds > 0.0f; };
    // Each glide covers only part of the way, so a crossfade needs a rebuild per chunk even
    // without a new request.
    if (!requested && std::ranges::none_of(rings, crossfading)) return;
    for (int osc = 0; osc < kOscillators; ++osc) restack(patch, osc, smoothing, n, anyActive);
    requested = false;
}

void StackRings::restack(Patch& patch, int osc, float smoothing, int n, bool anyActive) {
    const OscParams& params = kOsc[osc];
    const int voices = static_cast<int>(std::lround(patch[params.voices]));
    const int spread = patch.choice(params.spread);
    const int chord = patch.choice(params.stack);
    // Oscillator 1 grows with its Mix; the other two keep their power.
    const bool normalise = osc != 0;
    const float level = patch[params.level] * (normalise ? 0.55f : 0.42f);

    Ring& ring = rings[osc];
    const Stack& old = ring.slots[ring.newest];
    // Slot 0 is taken at the start, which leaves room for kBlockChunks rebuilds until the next
    // beginBlock.
    Stack& stack = ring.slots[++ring.newest];
    layoutStack(stack, voices, static_cast<Spread>(spread), chord, patch[params.mix], patch[params.width], level,
                normalise);
    pan(stack, patch[params.pan]);

    // Seven voices with spread 1 and chord 2 give 7 + 256 + 131072 = 131335. Level, mix, width and
    // pan are not in the key, so changing them starts no crossfade.
    if (const int key = voices | spread << 8 | chord << 16; key != ring.key) {
        ring.crossfadeSeconds = ring.key != 0 && anyActive ? kCrossfadeSeconds : 0.0f;
        ring.key = key;
    }
    // Counted down before the test, so the chunk in which the time runs out gets the plain layout
    // and drops the voices that left.
    if (ring.crossfadeSeconds > 0.0f) ring.crossfadeSeconds -= static_cast<float>(n / patch.sampleRate);
    if (ring.crossfadeSeconds > 0.0f) glideFrom(old, stack, smoothing);
    patch.stack[osc] = &stack;
}

} // namespace engine
