// How long the user waits for the sound generator, and for a hopeless paste to be refused.

#include "engine/generator/Generator.h"
#include "engine/presets/PresetText.h"
#include "engine/sound/Instrument.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

/// One repetition for each of the fourteen pools, so that the median is over the pools.
void newSound(benchmark::State& state) {
    static int pool = 0;
    for (auto _ : state)
        breed(*std::make_unique<Instrument>(), Category(pool / 2), pool % 2 != 0, Character::Any, pool);
    pool = (pool + 1) % 14;
}
BENCHMARK(newSound)->Iterations(1)->Repetitions(14)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void polishInit(benchmark::State& state) {
    for (auto _ : state) polish(*std::make_unique<Instrument>(), Category::Synth, true);
}
BENCHMARK(polishInit)->Unit(benchmark::kMillisecond);

void refuseAMegabyteOfWords(benchmark::State& state) {
    std::string text(kPresetTextPrefix);
    while (text.size() < 1 << 20) text += "la ";
    Bytes sound;
    for (auto _ : state) benchmark::DoNotOptimize(fromPresetText(text, sound));
}
BENCHMARK(refuseAMegabyteOfWords)->Unit(benchmark::kMillisecond);

} // namespace
