// A four-note chord on every factory sound, on one core. The aims: the heaviest sound takes at most 8 % of that core,
// and no buffer more than 25 % of its own duration.

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <numeric>

namespace {

constexpr int kBuffer = 512;
constexpr double kBufferSeconds = kBuffer / 44100.0;
constexpr int kHeldBuffers = 176; ///< a bar at 120 beats a minute
constexpr int kReleasedBuffers = 24;
constexpr int kRuns = 3;
constexpr std::array kChord{48, 55, 60, 64};

/// For each buffer, the processor time it took in percent of its duration.
using Loads = std::array<double, kHeldBuffers + kReleasedBuffers>;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// A new instrument does the same work in the same buffer every time, so that runs can be compared buffer by buffer.
Loads playChord(int row) {
    const auto sound = std::make_unique<engine::Instrument>();
    sound->loadPreset(row);
    std::array<float, kBuffer> left{}, right{};
    Loads loads{};
    for (std::size_t buffer = 0; buffer < loads.size(); ++buffer) {
        const double start = threadSeconds();
        for (int slot = 0; slot < std::ssize(kChord); ++slot) {
            if (buffer == 0)
                sound->noteOnAt(slot, {.pitch = 100.0f * kChord[slot], .gainLeft = 0.5f, .gainRight = 0.5f});
            if (buffer == kHeldBuffers) sound->noteOff(slot);
        }
        sound->render(left.data(), right.data(), kBuffer);
        loads[buffer] = 100 * (threadSeconds() - start) / kBufferSeconds;
    }
    return loads;
}

/// The runs of one sound lie far apart, so that a busy moment of the machine spoils only one of them.
std::vector<Loads> bestLoads() {
    std::vector<Loads> best(engine::presetCount());
    for (int run = 0; run < kRuns; ++run)
        for (int row = 0; row < engine::presetCount(); ++row) {
            const Loads loads = playChord(row);
            for (std::size_t buffer = 0; buffer < loads.size(); ++buffer)
                best[row][buffer] = run == 0 ? loads[buffer] : std::min(best[row][buffer], loads[buffer]);
        }
    return best;
}

double whileHeld(const Loads& loads) {
    return std::accumulate(loads.begin(), loads.begin() + kHeldBuffers, 0.0) / kHeldBuffers;
}

double worstBuffer(const Loads& loads) {
    return std::ranges::max(loads);
}

void chordOnEverySound(benchmark::State& state) {
    std::vector<Loads> sounds;
    for ([[maybe_unused]] auto iteration : state) sounds = bestLoads();

    const auto heaviest = std::ranges::max_element(sounds, {}, whileHeld);
    const auto spikiest = std::ranges::max_element(sounds, {}, worstBuffer);
    state.counters["sounds"] = static_cast<double>(sounds.size());
    state.counters["heaviest_%"] = whileHeld(*heaviest);
    state.counters["worst_buffer_%"] = worstBuffer(*spikiest);
    state.SetLabel(std::string("heaviest: ") + engine::kPresets[heaviest - sounds.begin()].name +
                   ", worst buffer: " + engine::kPresets[spikiest - sounds.begin()].name);

    std::ranges::sort(sounds, {}, whileHeld);
    state.counters["median_%"] = whileHeld(sounds[sounds.size() / 2]);
}

BENCHMARK(chordOnEverySound)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
