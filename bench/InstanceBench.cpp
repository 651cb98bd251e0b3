// What one more instance costs a host that already has one. The aim is 10 ms and 8 MB at most. And what a new
// instance costs with the host's preferences in each shape they may be found, damaged ones too: about the same.

#include "host/Host.h"
#include "tests/support/Scratch.h"

#include <benchmark/benchmark.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / 1e6;
}

void furtherInstance(benchmark::State& state) {
    const test::ScratchHome home;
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

enum class Preferences { None, Good, DamagedMiB, DamagedVersion };

/// Preferences of about a megabyte: a device whose name is half of it, enabled over and over; or a version of
/// half a megabyte of digits with many devices under it.
std::string preferences(Preferences kind) {
    const auto key = [](const std::string& name, const std::string& content) {
        return "<Key Name=\"" + name + "\">" + content + "</Key>\n";
    };
    const auto inputs = [&](const std::string& version, const std::string& devices) {
        return key("FL Studio " + version, key("Devices", key("MIDI input", devices)));
    };
    const std::string enabled = "<Value Name=\"Enabled\">1</Value>\n";
    constexpr std::size_t kHalf = 1 << 19;
    std::string many;
    switch (kind) {
    case Preferences::None: return {};
    case Preferences::Good: return inputs("21", key("Keys", enabled) + key("Pads", enabled));
    case Preferences::DamagedMiB:
        while (many.size() < kHalf) many += enabled;
        return inputs("21", key(std::string(kHalf, 'n'), many));
    case Preferences::DamagedVersion:
        while (many.size() < kHalf) many += key("Keys", enabled);
        return inputs(std::string(kHalf, '0') + "21", many);
    }
    return {};
}

void instanceWithPreferences(benchmark::State& state, Preferences kind) {
    const test::ScratchHome home;
    const std::filesystem::path file = home.path() / "Library/Preferences/Image-Line/reg.xml";
    if (kind != Preferences::None) {
        create_directories(file.parent_path());
        std::ofstream(file) << preferences(kind);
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

} // namespace
