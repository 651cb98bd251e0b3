// What one more instance costs a host that already has one. The aim is 10 ms and 8 MB at most.

#include "host/Host.h"
#include "tests/support/Scratch.h"

#include <benchmark/benchmark.h>
#include <deque>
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

} // namespace
