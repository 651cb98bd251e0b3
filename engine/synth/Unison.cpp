// Saws, pulses and triangles are straight lines except within two samples of an edge, and at musical pitches most
// chunks hold no edge of a given voice. So the voices are first sorted, four at a time: the straight ones add up to a
// single line for each side, whatever their number, and only the rest go to the kernel to be drawn sample by sample.
#include "engine/synth/Unison.h"

#include "engine/dsp/Lanes8.h"
#include "engine/synth/UnisonKernel.h"

namespace engine {
namespace {

constexpr float kHighestIncrement = 0.45f;
constexpr float kLowestIncrement = 1e-9f; // keeps the length of a cycle finite
constexpr float kPhasesPerCycle = 0x1p32f;

constexpr float kChunkMiddle = (kChunkSamples - 1) / 2.0f;
constexpr float kEdgeReach = kChunkMiddle + 2.0f; // samples from the middle within which an edge bends the chunk

/// Four voices' chunks as start + slope x sample, which holds in the lanes marked straight.
struct Lines {
    Float4 start{};
    Float4 slope{};
    Int4 straight{};
};

Lines sawLines(UInt4 phase, Float4 increment) {
    const Float4 start = rampAt(phase);
    const Float4 slope = increment + increment;
    return {start, slope, abs(start + kChunkMiddle * slope) + kEdgeReach * slope < 1.0f};
}

Lines pulseLines(UInt4 phase, Float4 increment, Phase pulseLength) {
    const Lines lagging = sawLines(phase - pulseLength, increment);
    const Lines leading = sawLines(phase, increment);
    return {lagging.start - leading.start, Float4{}, lagging.straight & leading.straight};
}

Lines triangleLines(UInt4 phase, Float4 increment) {
    const Lines saw = sawLines(phase, increment);
    const Int4 missesTop = abs(saw.start + kChunkMiddle * saw.slope) > kEdgeReach * saw.slope;
    return {1.0f - 2.0f * abs(saw.start), timesSignOf(saw.start, -2.0f * saw.slope), saw.straight & missesTop};
}

Lines linesOf(Form form, UInt4 phase, Float4 increment, Phase pulseLength) {
    switch (form) {
    case Form::Saw: return sawLines(phase, increment);
    case Form::Pulse: return pulseLines(phase, increment, pulseLength);
    case Form::Triangle: return triangleLines(phase, increment);
    case Form::Sine:
    case Form::Drawn: return {};
    }
    return {};
}

/// The sum of the straight voices on one side.
class LineSum {
public:
    void add(const Lines& lines, Float4 gain) {
        const Float4 share = select(lines.straight, gain, Float4{});
        starts += lines.start * share;
        slopes += lines.slope * share;
    }

    void addTo(Chunk& out) const {
        const float start = sum(starts);
        const float slope = sum(slopes);
        Float4 sample{0.0f, 1.0f, 2.0f, 3.0f};
        for (int i = 0; i < kChunkSamples; i += 4, sample += 4.0f)
            store4(&out[i], load4(&out[i]) + (start + slope * sample));
    }

private:
    Float4 starts{};
    Float4 slopes{};
};

Float4 incrementsOf(const UnisonState& state, const UnisonTone& tone, int first) {
    const Float4 offsets = state.offsetsIn(*tone.stack, first);
    const Float4 detuned = 1.0f + offsets * tone.detune + load4(&state.drift[first]) * tone.drift;
    return clamp(load4(&tone.stack->ratio[first]) * tone.increment * detuned, kLowestIncrement, kHighestIncrement);
}

} // namespace

Float4 UnisonState::offsetsIn(const Stack& stack, int first) const {
    if (!stack.random) return load4(&stack.detune[first]);
    Float4 offsets = load4(&random[first]) * kWidestDetune;
    if (first == 0 && stack.count % 2 == 1) offsets[0] = 0.0f;
    return offsets;
}

LaneWidth widestLanes() {
    return hasEightLanes() ? LaneWidth::Eight : LaneWidth::Four;
}

void renderUnison(UnisonState& state, const UnisonTone& tone, StereoChunk& out, int n, LaneWidth width) {
    const Stack& stack = *tone.stack;
    UnisonVoices voices; // filled as far as the stack's count, and read no further
    voices.level = state.level.data();
    voices.pulseLength = withinCycle(tone.pulseWidth);
    voices.curved = (1U << stack.count) - 1;

    LineSum left;
    LineSum right;
    for (int first = 0; first < stack.count; first += 4) {
        const Float4 increment = incrementsOf(state, tone, first);
        const auto step = std::bit_cast<UInt4>(toInt(increment * kPhasesPerCycle));
        const UInt4 phase = load4(&state.phase[tone.row][first]);
        const Float4 gainLeft = load4(&stack.levelLeft[first]) * tone.gainLeft;
        const Float4 gainRight = load4(&stack.levelRight[first]) * tone.gainRight;
        store4(&state.phase[tone.row][first], phase + step * static_cast<Phase>(n));

        const Lines lines = linesOf(tone.form, phase, increment, voices.pulseLength);
        left.add(lines, gainLeft);
        right.add(lines, gainRight);
        voices.curved &= ~(bitsOf(lines.straight) << first);

        store4(&voices.phase[first], phase);
        store4(&voices.step[first], step);
        store4(&voices.increment[first], increment);
        store4(&voices.left[first], gainLeft);
        store4(&voices.right[first], gainRight);
    }
    if (tone.form == Form::Drawn)
        for (int i = 0; i < stack.count; ++i) state.level[i] = WaveStack::levelFor(voices.increment[i], state.level[i]);

    if (voices.curved != 0 && width == LaneWidth::Eight)
        drawInEightLanes(voices, tone, out);
    else if (voices.curved != 0)
        UnisonKernel<Float4, UInt4>::draw(voices, tone, out);
    left.addTo(out.left);
    right.addTo(out.right);
}

} // namespace engine
