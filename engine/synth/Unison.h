#pragma once

#include "engine/core/Chunk.h"
#include "engine/core/WaveRef.h"
#include "engine/dsp/Lanes.h"
#include "engine/synth/Stack.h"

#include <cmath>
#include <cstdint>

namespace engine {

enum class Form { Saw, Pulse, Triangle, Sine, Drawn };

/// 2^32 is one cycle.
using Phase = std::uint32_t;

/// The phase `cycles` into a wave, for any sign and size. Whole cycles are dropped before the conversion, which
/// gives the same phase as converting the whole, without leaving the integer's range; what is no number starts at 0.
inline Phase toPhase(double cycles) {
    if (!std::isfinite(cycles)) return 0;
    return static_cast<Phase>(static_cast<std::int64_t>((cycles - std::trunc(cycles)) * 0x1p32));
}

/// A share of 0..1 of a cycle, never quite a whole one.
inline Phase withinCycle(float share) {
    constexpr float kLastFloatBelowCycle = 4294967040.0f;
    return static_cast<Phase>(share * kLastFloatBelowCycle);
}

/// A share of -1..1 of half a cycle, either way from phase 0.
inline Phase withinHalfCycle(float share) {
    constexpr float kJustBelowHalfCycle = 2147483392.0f;
    return static_cast<Phase>(static_cast<std::int32_t>(share * kJustBelowHalfCycle));
}

/// What one oscillator of one note remembers of its unison voices.
struct alignas(32) UnisonState {
    /// The second row belongs to the twin stack that Separation adds.
    std::array<PerUnisonVoice<Phase>, 2> phase{};
    PerUnisonVoice<float> random{};       ///< the note's own detune offsets, -1..1, for the Random spread
    PerUnisonVoice<float> drift{};        ///< slowly wandering pitch offsets
    PerUnisonVoice<std::uint8_t> level{}; ///< the wave table level each voice read last

    /// The relative detune of four voices from `first` on, at a detune amount of 1. A centre voice stays in tune in
    /// every spread.
    [[nodiscard]] Float4 offsetsIn(const Stack& stack, int first) const;
};

/// How one stack is to sound for one chunk.
struct UnisonTone {
    const Stack* stack = nullptr;
    int row = 0; ///< of `UnisonState::phase`
    Form form = Form::Saw;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    float pulseWidth = 0.5f; ///< the share of the cycle a pulse is high
    float increment = 0.0f;  ///< cycles per sample
    float detune = 0.0f;     ///< factor on the detune offsets
    float drift = 0.0f;      ///< factor on the drift offsets
    WaveRef wave;
};

enum class LaneWidth { Four, Eight };

/// The widest lanes this processor has. Every width gives the same samples, to the bit.
LaneWidth widestLanes();

/// Adds a band-limited stack to `out` and advances its phases by `n` samples.
void renderUnison(UnisonState& state, const UnisonTone& tone, StereoChunk& out, int n, LaneWidth width = widestLanes());

} // namespace engine
