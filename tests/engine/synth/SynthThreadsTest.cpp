/*
 * Tests the worker threads on their own and then inside the synth, where voices are shared out
 * between lanes. One test renders the same chord with and without workers and compares the sound;
 * another changes nearly everything from a second thread while the first renders. Several checks
 * depend on scheduling, so loops run until the wanted event has been seen or a limit is reached.
 */
#include "engine/morph/Bodies.h"
#include "engine/synth/Waves.h"
#include "engine/synth/Workers.h"
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine;
using namespace test;

namespace {

TEST(Workers, RunEachItemOnceAndEachThreadInALaneOfItsOwn) {
    Workers workers;
    workers.start(1);
    EXPECT_EQ(workers.lanes(), 1);
    workers.start(16);
    // Starting again with the same number must change nothing. Sixteen are asked for, and the
    // lanes stop at four, the calling thread's included.
    workers.start(16);
    ASSERT_EQ(workers.lanes(), 4);

    // No item ends before all have begun, so this returns only if four threads each take one.
    std::atomic<int> begun = 0;
    // Plain integers are enough because a lane belongs to one thread during a run, and they are
    // read only after run has returned.
    std::array<int, 4> itemsInLane{};
    auto meet = [&](int, int lane) {
        ++itemsInLane[lane];
        for (++begun; begun < 4;) std::this_thread::yield();
    };
    workers.run(4, meet);
    EXPECT_EQ(itemsInLane, (std::array{1, 1, 1, 1}));

    for (int job = 0; job < 3000; ++job) {
        // Sizes go from 0 to 8, so empty jobs and jobs with more items than lanes both occur. An
        // item run twice would show as 2, one left out as 0.
        std::vector<int> runs(job % 9);
        auto count = [&runs](int item, int) { ++runs[item]; };
        workers.run(int(runs.size()), count);
        ASSERT_EQ(runs, std::vector<int>(runs.size(), 1));
    }
    workers.stop();
    EXPECT_EQ(workers.lanes(), 1);
}

/// Nine sequenced voices with bodies, so that lanes share the retrigger flags and all four buffers.
void startBusyChord(SynthRig& rig) {
    rig.set({{Param::Sequencer, Switch::On}, {Param::MorphMode, MorphMode::Stab}, {Param::Osc1Voices, 16}});
    rig->imprint.set(builtInImprint(15));
    for (int key = 0; key < 9; ++key) rig.press(float(45 + 4 * key), 0.2f);
}

TEST(Multicore, SoundsLikeOneThreadUpToTheOrderOfSums) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core starts no workers";
    SynthRig alone;
    SynthRig shared;
    startBusyChord(alone);
    startBusyChord(shared);
    shared->setMulticore(true);

    // Only a pair summed in a worker's lane can change the last bits; a busy machine may take a while to run one.
    bool workersTookPart = false;
    // At least 3 turns, and up to 500 until a worker has taken part. Both synths render in every
    // turn, so they stay in step.
    for (int turn = 0; turn < 3 || (turn < 500 && !workersTookPart); ++turn) {
        const Recording expected = alone.render(0.1);
        const Recording actual = shared.render(0.1);
        ASSERT_GT(rms(expected.left), 0.003);
        ASSERT_LT(largestDifference(expected.left, actual.left), 2e-5);
        ASSERT_LT(largestDifference(expected.right, actual.right), 2e-5);
        workersTookPart = workersTookPart || expected.left != actual.left;
    }
    EXPECT_TRUE(workersTookPart);
}

TEST(Multicore, RendersOnWhileAnEditorChangesAndWatchesEverything) {
    SynthRig rig({{Param::Osc1Wave, SuperWave::Drawn}, {Param::CompMix, 1}});
    startBusyChord(rig);
    rig->setMulticore(true);

    constexpr int kEdits = 40;
    std::atomic<int> edits = 0;
    std::thread editor([&] {
        Signal picture(Scope::kSize);
        // The counter rises only after an edit is complete, so the rendering loop below sees 40
        // once the last one is done.
        for (int edit = 0; edit < kEdits; edit = ++edits) {
            rig->waves[0].set(presetWave(1 + edit % 16));
            rig->imprint.set(builtInImprint(edit % 2));
            rig->setValue(Param::Osc1Voices, float(edit % 7) / 7);
            rig->setStep(edit % kSteps, {.semitones = edit % 12});
            rig->setFxOrder(edit % 2 == 0 ? kFxDefault : FxOrder{6, 5, 4, 3, 2, 1, 0});
            rig->phrases.publish({.on = edit % 8 == 3, .phrase = edit}, ChopCommand::Play);
            rig->tempo = 100 + rig->sampleRate() / 1000 + rig->phrases.playhead() + rig->morph.playPosition;
            rig->modWheel = rig->scope.takePeaks().left / 2;
            for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = rig->scope.at(rig->scope.position() + i);
        }
    });
    double loudest = 0;
    // Findings are gathered here and checked after the join. A fatal assertion inside the loop
    // would return while the editor still runs, and destroying a joinable thread ends the program.
    bool finite = true;
    for (int turn = 0; edits < kEdits || turn < 20; ++turn) {
        const Signal sound = rig.render(0.02).left;
        finite = finite && allFinite(sound);
        loudest = std::max(loudest, peak(sound));
        // Turn 6 of every eight stops the workers and turn 7 starts them again, in the midst of
        // the edits.
        if (turn % 8 >= 6) rig->setMulticore(turn % 8 == 7);
    }
    editor.join();
    EXPECT_TRUE(finite);
    EXPECT_GT(loudest, 0.01);
}

} // namespace
