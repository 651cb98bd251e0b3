#include "engine/core/Sizes.h"
#include "engine/morph/Analysis.h"
#include "engine/morph/Bodies.h"
#include "engine/morph/Body.h"
#include "engine/morph/MorphBank.h"
#include "tests/support/Meters.h"
#include "tools/make-bodies/Take.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr double kRate = 44100;

/// The bank and `voices` bodies of 32 modes with grains. One iteration is a second of audio: 10 ms is 1 % of a
/// core, and 16 voices should stay within 2 %. With vibrato every body is retuned in every chunk.
void playback(benchmark::State& state, int voices, float vibrato) {
    const FlushDenormals flush;
    ImprintSlot slot;
    slot.set(builtInImprint(BuiltIn::Cellos));
    const ImprintSlot::Play& play = slot.acquire();
    MorphBank bank;
    bank.setSampleRate(kRate);
    Rng rng;
    std::vector<Body> bodies(voices);
    for (Body& body : bodies) body.strike(*play.body, 0.8f, rng, kRate);
    const test::Signal input = test::noise(0.3, 1, kRate);

    for ([[maybe_unused]] auto iteration : state) {
        for (std::size_t start = 0; start + kChunkSamples <= input.size(); start += kChunkSamples) {
            const auto chunk = std::span(input).subspan(start, kChunkSamples);
            std::array<float, kChunkSamples> left{};
            std::ranges::copy(chunk, left.begin());
            std::array<float, kChunkSamples> right = left;
            bank.process(left, right, play, {.mode = MorphMode::Loop, .amount = 0.7f, .grain = 0.35f});

            Body::Controls controls{.rate = kRate, .strikeAmount = 0.25f, .grainAmount = 0.35f, .level = 1};
            controls.pitch = 110 * (1 + vibrato * std::sin(static_cast<float>(start) * 0.0008f));
            for (Body& body : bodies) {
                body.process(*play.body, chunk, left, right, controls, rng);
                controls.pitch *= 1.12f;
            }
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        }
    }
}

/// The longest recording, of a low voice that fills all 32 modes. It should take under a second.
void analysis(benchmark::State& state) {
    Rng rng;
    const std::vector<float> take = bodies::renderTake(
        {.tone = {.slope = -5}, .late = bodies::hiss(200, 8000), .pitch = 60, .vibrato = {5, 20}}, 12, rng);
    Imprint imprint;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(analyse(take, kRate, "", imprint));
}

BENCHMARK_CAPTURE(playback, bank_alone, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playback, sixteen_voices, 16, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playback, sixteen_voices_with_vibrato, 16, 0.012f)->Unit(benchmark::kMillisecond);
BENCHMARK(analysis)->Unit(benchmark::kMillisecond);

} // namespace
