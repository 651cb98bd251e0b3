#include "engine/phrases/ChopExport.h"
#include "engine/phrases/ChopPass.h"
#include "tests/support/SynthRig.h"

#include <benchmark/benchmark.h>

namespace {

using engine::ChopSettings;

constexpr int kBuffer = 512;

/// The phrase with the most notes a beat, at double speed and with Flair: the most a tempo can ask of the player.
ChopSettings busiestPhrase() {
    ChopSettings busiest{.on = 1, .speed = engine::ChopSpeed::Double, .flair = 1};
    double most = 0;
    for (ChopSettings settings = busiest; settings.phrase < engine::kChopCount; ++settings.phrase) {
        const double density =
            double(engine::chopNotes(settings, 9, engine::ChopMood::None, 4).size()) / engine::chopPassBeats(settings);
        if (density > most) std::tie(most, busiest) = std::pair{density, settings};
    }
    return busiest;
}

/// Reports the time that a second of audio at 44.1 kHz takes with one key held under the phrase, at a tempo in beats
/// per minute, by the player's own clock or following the host's song: 10 ms is 1 % of a core.
void phrase(benchmark::State& state, double tempo, bool hostPlays) {
    static const ChopSettings settings = busiestPhrase();
    test::SynthRig rig;
    rig->phrases.publish(settings);
    rig->tempo = tempo;
    rig.press(57, 0.2f);
    rig.render(0.1);

    test::Signal left(kBuffer);
    test::Signal right(kBuffer);
    const double beatsPerBuffer = tempo / 60 * kBuffer / rig.rate;
    double song = 0;
    for ([[maybe_unused]] auto iteration : state) {
        if (hostPlays) rig->setHostPosition(song += beatsPerBuffer, true);
        rig->render(left.data(), right.data(), kBuffer);
        benchmark::ClobberMemory();
    }
    state.counters["per_second"] = {kBuffer / rig.rate,
                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

BENCHMARK_CAPTURE(phrase, at_999_bpm, 999, false);
BENCHMARK_CAPTURE(phrase, at_1e6_bpm, 1e6, false);
BENCHMARK_CAPTURE(phrase, at_1e10_bpm, 1e10, false);
BENCHMARK_CAPTURE(phrase, at_999_bpm_following, 999, true);
BENCHMARK_CAPTURE(phrase, at_1e10_bpm_following, 1e10, true);

} // namespace
