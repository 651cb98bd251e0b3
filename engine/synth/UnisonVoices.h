#pragma once

// What the unison renderer hands to its kernel. Also everything the kernel includes, so that a file can have it all
// before it switches instruction sets.

#include "engine/dsp/Lanes.h"
#include "engine/synth/Unison.h"
#include "engine/synth/WaveStack.h"

#include <bit>
#include <cstring>

namespace engine {

/// A stack's voices, tuned for one chunk.
struct alignas(32) UnisonVoices {
    PerUnisonVoice<Phase> phase; ///< at the chunk's first sample
    PerUnisonVoice<Phase> step;
    PerUnisonVoice<float> increment; ///< `step` in cycles
    PerUnisonVoice<float> left;
    PerUnisonVoice<float> right;
    const std::uint8_t* level; ///< each voice's wave table level
    Phase pulseLength;
    unsigned curved; ///< one bit for each voice that has to be drawn sample by sample
};

/// Adds the curved voices to `out`. Needs `hasEightLanes()`.
void drawInEightLanes(const UnisonVoices& voices, const UnisonTone& tone, StereoChunk& out);

} // namespace engine
