/*
 * Proves that an imprint can be replaced from two threads while a third keeps playing from the
 * slot, and that simultaneous requests for a built-in body agree. Each test imprint carries one
 * number in its frame count, cells and body, so the reader can tell whether all it acquired came
 * from a single set.
 */
#include "engine/morph/Bodies.h"
#include "engine/morph/ImprintSlot.h"
#include "tests/engine/morph/MorphRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace engine;

/// Its length, its cells and its body all tell the same number, so a torn buffer shows.
Imprint numbered(int number) {
    Imprint imprint = test::imprintOf(number, [&](int, int) { return Imprint::kUnityCell + number; });
    imprint.body = std::make_shared<BodyModel>(BodyModel{.modes = number});
    return imprint;
}

TEST(ImprintSlotThreads, TheReaderOnlyEverSeesWholeImprints) {
    ImprintSlot slot;
    slot.set(numbered(1));
    // Counts the writers still at work, so that the reader stops only after both have finished.
    std::atomic<int> writing = 2;
    const auto write = [&] {
        for (int i = 0; i < 2000; ++i) slot.set(numbered(1 + (slot.get().frames + i) % 32));
        --writing;
    };
    const std::jthread first(write);
    const std::jthread second(write);

    while (writing > 0) {
        const ImprintSlot::Play& play = slot.acquire();
        ASSERT_EQ(std::ssize(play.bands), play.frames * kNumBands);
        for (const float level : play.bands) ASSERT_NEAR(level * kDbPerDoubling * 4, play.frames, 0.01);
        ASSERT_EQ(play.body->modes, play.frames);
    }
}

TEST(ImprintSlotThreads, ThreadsThatAskForABuiltInAtOnceShareOneBody) {
    std::array<std::shared_ptr<const BodyModel>, 4> bodies;
    {
        std::vector<std::jthread> threads;
        for (auto& body : bodies) threads.emplace_back([&body] { body = builtInBody(7); });
    }
    // The inner scope has joined the threads by now, so the bodies can be read without a race.
    for (const auto& body : bodies) EXPECT_EQ(builtInBodyIndex(body.get()), 7);
}

} // namespace
