#include "tests/support/SynthRig.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Param;

constexpr int kBuffer = 512;

/// Three saws of sixteen voices each.
test::Knobs fullStacks() {
    return {{Param::Osc1Voices, 16},  {Param::Osc2Voices, 16},  {Param::Osc3Voices, 16},
            {Param::Osc2Level, 0.8f}, {Param::Osc3Level, 0.8f}, {Param::Osc2Wave, engine::OscWave::Saw}};
}

/// Reports the time that a second of audio at 44.1 kHz takes: 10 ms is 1 % of a core.
void held(benchmark::State& state, const test::Knobs& knobs, int notes, bool multicore) {
    test::SynthRig rig(knobs);
    rig->setMulticore(multicore);
    for (int note = 0; note < notes; ++note) rig.press(static_cast<float>(36 + note * 7 % 48), 0.2f);
    rig.render(notes > 0 ? 0.5 : 5.5); // past the attack, or until the synth rests

    test::Signal left(kBuffer);
    test::Signal right(kBuffer);
    for ([[maybe_unused]] auto iteration : state) {
        rig->render(left.data(), right.data(), kBuffer);
        benchmark::ClobberMemory();
    }
    state.counters["per_second"] = {kBuffer / rig.rate,
                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

BENCHMARK_CAPTURE(held, idle, {}, 0, false);
BENCHMARK_CAPTURE(held, init_1_note, {}, 1, false);
BENCHMARK_CAPTURE(held, init_8_notes, {}, 8, false);
BENCHMARK_CAPTURE(held, full_stacks_16_notes, fullStacks(), 16, false);
BENCHMARK_CAPTURE(held, full_stacks_48_notes, fullStacks(), 48, false);
BENCHMARK_CAPTURE(held, full_stacks_48_notes_multicore, fullStacks(), 48, true)->UseRealTime();

} // namespace
