/*
 * Runs a quarter of a second of stereo noise through the effects, once for each captured set of
 * parameter values. The rig and the noise are made before the loop, so only the processing is
 * timed.
 */
#include "tests/support/EffectsRig.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Param;
using test::EffectsRig;

/// Reports the processor time that a second of audio at 44.1 kHz takes: 10 ms is 1 % of a core.
void effects(benchmark::State& state, const EffectsRig::Values& values) {
    constexpr double kSeconds = 0.25;
    EffectsRig rig(values);
    const test::Signal left = test::noise(0.3, kSeconds, rig.rate, 1);
    const test::Signal right = test::noise(0.3, kSeconds, rig.rate, 2);
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(rig.run(left, right));
    // The counter is elapsed time divided by the audio rendered in all iterations. An iteration of
    // 2.5 ms for 0.25 s of audio gives 0.0025 / 0.25 = 0.01, which is 1 % of a core.
    state.counters["per_second"] = {kSeconds,
                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

EffectsRig::Values equalizerAlone() {
    EffectsRig::Values values = EffectsRig::everything();
    // This goes by the order of the Param enum: an equalizer parameter declared outside Eq to
    // EqHighCut would be dropped here.
    std::erase_if(values, [](const auto& value) { return !within(value.first, Param::Eq, Param::EqHighCut); });
    return values;
}

BENCHMARK_CAPTURE(effects, none, {});
BENCHMARK_CAPTURE(effects, distortion, {{Param::DistortionMix, 1}});
BENCHMARK_CAPTURE(effects, phaser, {{Param::PhaserMix, 1}});
BENCHMARK_CAPTURE(effects, chorus_wide, {{Param::ChorusMix, 1}});
BENCHMARK_CAPTURE(effects, chorus_three_taps,
                  {{Param::ChorusMix, 1}, {Param::ChorusType, static_cast<int>(engine::ChorusType::Solana)}});
BENCHMARK_CAPTURE(effects, delay, {{Param::DelayMix, 1}});
BENCHMARK_CAPTURE(effects, reverb, {{Param::ReverbMix, 1}});
BENCHMARK_CAPTURE(effects, equalizer, equalizerAlone());
BENCHMARK_CAPTURE(effects, compressor, {{Param::CompMix, 1}});
BENCHMARK_CAPTURE(effects, all_seven, EffectsRig::everything());

} // namespace
