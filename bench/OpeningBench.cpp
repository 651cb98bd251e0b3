#include "host/Host.h"
#include "tests/support/Scratch.h"
#include "tests/support/Screen.h"

#include <benchmark/benchmark.h>

namespace {

/// From the host's request until the first frame is on a real screen. With the toolkit up, it should stay within 150
/// ms.
void openEditor(benchmark::State& state) {
    static const test::ScratchHome home;
    test::Screen::shared();
    const host::Module module(VELTRINOX_BUILD_DIR "/Veltrinox.so");
    host::Host host;
    host.load(module.factory());
    for ([[maybe_unused]] auto iteration : state) {
        test::ParentWindow parent;
        host.openEditor(parent.view());
        parent.show();
        host.closeEditor();
    }
}
BENCHMARK(openEditor)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
