#include "engine/core/Sizes.h"
#include "engine/morph/Analysis.h"
#include "engine/morph/AudioFile.h"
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
    const std::size_t played = input.size() / kChunkSamples * kChunkSamples;

    for ([[maybe_unused]] auto iteration : state) {
        for (std::size_t start = 0; start < played; start += kChunkSamples) {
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
    state.counters["per_second"] = {static_cast<double>(played) / kRate,
                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

/// The longest recording, of a low voice that fills all 32 modes. It should take under a second.
void analysis(benchmark::State& state) {
    Rng rng;
    const std::vector<float> take = bodies::renderTake(
        {.tone = {.slope = -5}, .late = bodies::hiss(200, 8000), .pitch = 60, .vibrato = {5, 20}}, 12, rng);
    Imprint imprint;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(analyse(take, kRate, "", imprint));
}

/// 8 MiB of bytes that are no audio, which should be refused about as fast as random bytes are.
enum class NotAudio { Random, FrameHeaders, QuietPcm };

std::vector<std::uint8_t> notAudio(NotAudio kind) {
    constexpr std::size_t kBytes = 8 << 20;
    Rng rng{9};
    std::vector<std::uint8_t> bytes(kBytes);
    for (std::size_t i = 0; i < kBytes; i += 4) {
        const std::uint32_t random = rng.next();
        std::array<std::uint8_t, 4> group{};
        switch (kind) {
        case NotAudio::Random:
            group = {std::uint8_t(random), std::uint8_t(random >> 8), std::uint8_t(random >> 16),
                     std::uint8_t(random >> 24)};
            break;
        case NotAudio::FrameHeaders: {
            // Headers of free-format frames that all differ from their neighbours, each one a new search.
            constexpr std::array<std::uint8_t, 7> kLayers{0xE3, 0xF3, 0xF5, 0xF7, 0xFB, 0xFD, 0xFF};
            group = {0xFF, kLayers[random % 7], std::uint8_t((random >> 8) % 3 << 2), 0};
            break;
        }
        case NotAudio::QuietPcm: {
            // Big-endian 16-bit samples of a faint hiss, as in an AIFF: 0xFFFF and 0x0000 are never far apart.
            const auto first = static_cast<std::int16_t>(int(random % 5) - 2);
            const auto second = static_cast<std::int16_t>(int(random >> 8 & 3) - 2);
            group = {std::uint8_t(first >> 8), std::uint8_t(first), std::uint8_t(second >> 8), std::uint8_t(second)};
            break;
        }
        }
        std::ranges::copy(group, bytes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return bytes;
}

void refusal(benchmark::State& state, NotAudio kind) {
    const std::vector<std::uint8_t> bytes = notAudio(kind);
    std::vector<float> samples;
    double rate = 0;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(readAudio(bytes, samples, rate));
}

BENCHMARK_CAPTURE(refusal, random_bytes, NotAudio::Random)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(refusal, frame_headers, NotAudio::FrameHeaders)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(refusal, quiet_pcm, NotAudio::QuietPcm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playback, bank_alone, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playback, sixteen_voices, 16, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playback, sixteen_voices_with_vibrato, 16, 0.012f)->Unit(benchmark::kMillisecond);
BENCHMARK(analysis)->Unit(benchmark::kMillisecond);

} // namespace
