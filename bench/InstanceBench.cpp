// What one more instance costs a host that already has one. The aim is 10 ms and 8 MB at most. And what a new
// instance costs with the host's preferences in each shape they may be found, damaged ones too: about what reading
// the file takes.

#include "host/Host.h"
#include "tests/support/Scratch.h"

#include <benchmark/benchmark.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// GLib takes the home folder from the environment the first time anything asks for it and keeps it, so the whole
// program has this one, made before any benchmark runs. Each case puts its own preferences file there.
const test::ScratchHome kHome;
const std::filesystem::path kPreferencesFile = kHome.path() / "Library/Preferences/Image-Line/reg.xml";

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / 1e6;
}

void furtherInstance(benchmark::State& state) {
    std::filesystem::remove(kPreferencesFile);
    const host::Module module(VELTRINOX_BUILD_DIR "/Veltrinox.so");
    std::deque<host::Host> hosts;
    hosts.emplace_back().load(module.factory());

    const double before = residentMegabytes();
    for (auto _ : state) hosts.emplace_back().load(module.factory());

    // Memory counts as used once it has been played through.
    std::vector<float> second(2 * 44100);
    for (host::Host& host : hosts) {
        for (int key = 48; key < 56; ++key) host.noteOn(key);
        host.render(second);
    }
    state.counters["MB"] = (residentMegabytes() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(furtherInstance)->Iterations(32)->UseRealTime()->Unit(benchmark::kMillisecond);

enum class Preferences { None, Good, DamagedMiB, DamagedVersion, Damaged16MiB, Damaged60MiB };

/// Preferences of about a megabyte: a device whose name is half of it, enabled over and over; or a version of
/// half a megabyte of digits with many devices under it. The larger ones are the first kind, short of the 64 MiB
/// that the plugin reads at most.
std::string preferences(Preferences kind) {
    const auto key = [](const std::string& name, const std::string& content) {
        return "<Key Name=\"" + name + "\">" + content + "</Key>\n";
    };
    const auto inputs = [&](const std::string& version, const std::string& devices) {
        return key("FL Studio " + version, key("Devices", key("MIDI input", devices)));
    };
    const std::string enabled = "<Value Name=\"Enabled\">1</Value>\n";
    const auto longName = [&](std::size_t half) {
        std::string many;
        while (many.size() < half) many += enabled;
        return inputs("21", key(std::string(half, 'n'), many));
    };
    constexpr std::size_t kHalf = 1 << 19;
    std::string many;
    switch (kind) {
    case Preferences::None: return {};
    case Preferences::Good: return inputs("21", key("Keys", enabled) + key("Pads", enabled));
    case Preferences::DamagedMiB: return longName(kHalf);
    case Preferences::DamagedVersion:
        while (many.size() < kHalf) many += key("Keys", enabled);
        return inputs(std::string(kHalf, '0') + "21", many);
    case Preferences::Damaged16MiB: return longName(16 * kHalf);
    case Preferences::Damaged60MiB: return longName(60 * kHalf);
    }
    return {};
}

void instanceWithPreferences(benchmark::State& state, Preferences kind) {
    std::filesystem::remove(kPreferencesFile);
    if (kind != Preferences::None) {
        create_directories(kPreferencesFile.parent_path());
        std::ofstream(kPreferencesFile) << preferences(kind);
    }
    const host::Module module(VELTRINOX_BUILD_DIR "/Veltrinox.so");
    for (auto _ : state) host::Host().load(module.factory());
}

BENCHMARK_CAPTURE(instanceWithPreferences, none, Preferences::None)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(instanceWithPreferences, good, Preferences::Good)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(instanceWithPreferences, damaged_1_MiB, Preferences::DamagedMiB)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(instanceWithPreferences, damaged_version, Preferences::DamagedVersion)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(instanceWithPreferences, damaged_16_MiB, Preferences::Damaged16MiB)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(instanceWithPreferences, damaged_60_MiB, Preferences::Damaged60MiB)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
