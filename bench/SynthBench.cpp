/*
 * Measures how much processor time the synth needs for held notes under various waves and filters,
 * and what the start of a note costs. For held notes the rig first renders untimed until the sound
 * has settled, then the loop renders one buffer after another from the same running synth.
 */
#include "tests/support/SynthRig.h"

#include <benchmark/benchmark.h>

namespace {

using engine::FilterType;
using engine::OscWave;
using engine::Param;
using engine::SuperWave;

constexpr int kBuffer = 512;

/// Three oscillators of sixteen voices each.
test::Knobs fullStacks(SuperWave first = SuperWave::SuperSaw, OscWave others = OscWave::Saw) {
    // That makes 48 oscillator voices for each note, so 16 notes sound 768 of them and 48 notes
    // 2304.
    return {{Param::Osc1Wave, first}, {Param::Osc1Voices, 16},   {Param::Osc2Wave, others}, {Param::Osc2Voices, 16},
            {Param::Osc2Level, 0.8f}, {Param::Osc3Wave, others}, {Param::Osc3Voices, 16},   {Param::Osc3Level, 0.8f}};
}

/// Reports the time that a second of audio at 44.1 kHz takes: 10 ms is 1 % of a core.
void held(benchmark::State& state, const test::Knobs& knobs, int notes, bool multicore) {
    test::SynthRig rig(knobs);
    rig->setMulticore(multicore);
    // Steps of seven keys, wrapped at 48, spread the chord over keys 36 to 83: note 6 is key 78
    // and note 7 is key 37. As 7 and 48 share no factor, up to 48 notes all get different keys; a
    // 49th would repeat key 36.
    for (int note = 0; note < notes; ++note) rig.press(static_cast<float>(36 + note * 7 % 48), 0.2f);
    rig.render(notes > 0 ? 0.5 : 5.5); // past the attack, or until the synth rests

    test::Signal left(kBuffer);
    test::Signal right(kBuffer);
    for ([[maybe_unused]] auto iteration : state) {
        rig->render(left.data(), right.data(), kBuffer);
        // Nothing reads the buffers, so this makes the compiler treat what was written to them as
        // used.
        benchmark::ClobberMemory();
    }
    state.counters["per_second"] = {kBuffer / rig.rate,
                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

/// The first chunk of a note, in which it chooses its starting phases.
void noteStart(benchmark::State& state) {
    test::SynthRig rig(fullStacks());
    test::Signal left(engine::kChunkSamples);
    test::Signal right(engine::kChunkSamples);
    for ([[maybe_unused]] auto iteration : state) {
        const int slot = rig.press(60);
        rig->render(left.data(), right.data(), engine::kChunkSamples);
        // Without this, notes from earlier iterations would pile up and be timed along with the
        // new one.
        rig->kill(slot);
    }
}

BENCHMARK_CAPTURE(held, idle, {}, 0, false);
BENCHMARK_CAPTURE(held, init_1_note, {}, 1, false);
BENCHMARK_CAPTURE(held, init_8_notes, {}, 8, false);
BENCHMARK_CAPTURE(held, full_stacks_16_notes, fullStacks(), 16, false);
BENCHMARK_CAPTURE(held, full_stacks_48_notes, fullStacks(), 48, false);
// Processor time is taken from the benchmark's own thread by default and would miss work done on
// others, hence the wall clock.
BENCHMARK_CAPTURE(held, full_stacks_48_notes_multicore, fullStacks(), 48, true)->UseRealTime();

BENCHMARK_CAPTURE(held, pulses_16_notes, fullStacks(SuperWave::SuperSquare, OscWave::Pulse), 16, false);
BENCHMARK_CAPTURE(held, triangle_and_sines_16_notes, fullStacks(SuperWave::SuperTriangle, OscWave::Sine), 16, false);
BENCHMARK_CAPTURE(held, drawn_16_notes, fullStacks(SuperWave::Drawn, OscWave::Drawn), 16, false);
BENCHMARK_CAPTURE(held, thick_filter_8_notes, {{Param::FilterType, FilterType::Thick24Lp}}, 8, false);
BENCHMARK_CAPTURE(held, vowel_filter_8_notes, {{Param::FilterType, FilterType::VowelTenor}}, 8, false);
BENCHMARK(noteStart);

} // namespace
