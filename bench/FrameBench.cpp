/*
 * Times the painting of every editor scene at two scales, with one benchmark registered per scene
 * while the program's statics are initialized.
 */
#include "platform/Gdiplus.h"
#include "tests/support/EditorScenes.h"
#include "tests/support/Scratch.h"

#include <benchmark/benchmark.h>

namespace {

/// One whole frame, poll included. It should stay within 8 ms at 100 % and 25 ms at 200 %.
void frame(benchmark::State& state, const test::EditorScene& scene) {
    static const test::ScratchHome home;
    test::EditorRig rig(scene.host);
    dress(rig, 0, static_cast<int>(state.range(0)));
    scene.stage(rig);
    // The first frame is made outside the loop and supplies the bitmap that all timed paints then
    // draw over.
    Gdiplus::Bitmap picture = rig.frame();
    Gdiplus::Graphics graphics(picture);
    for ([[maybe_unused]] auto iteration : state) rig.panel->onPaint(graphics, true);
}

// The variable exists for its initializer, which has to register the scenes before main runs the
// benchmarks.
[[maybe_unused]] const bool kRegistered = [] {
    for (const test::EditorScene& scene : test::editorScenes())
        benchmark::RegisterBenchmark((std::string("frame/") + scene.name).c_str(), frame, scene)
            ->Arg(100)
            ->Arg(200)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
