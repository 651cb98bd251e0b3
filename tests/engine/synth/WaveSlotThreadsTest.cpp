/*
 * One thread keeps replacing and resetting the drawn wave while another takes references for
 * blocks of four chunks. Every stack it was handed must stay whole until the block has been read.
 */
#include "engine/synth/WaveSlot.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// The writer sets ever quieter saws. A stack is built level by level, so one under repair disagrees with itself.
TEST(WaveSlotThreads, ABlockNeverSeesAStackChangeUnderIt) {
    WaveSlot slot;
    std::atomic<bool> writing = true;
    const std::jthread writer([&] {
        for (int i = 1; i <= 120; ++i) {
            Cycle cycle = plainSaw();
            for (float& point : cycle) point /= static_cast<float>(i);
            slot.set(cycle);
            if (i % 7 == 0) slot.reset();
        }
        writing = false;
    });

    constexpr int kPoint = WaveStack::kLength / 4;
    const auto shapeOf = [](const WaveStack* stack) {
        // Dividing the saw by i scales all levels alike and cancels in this ratio. A stack with
        // one level from saw 3 and another from saw 4 would be off by a quarter or a third.
        return stack->level.front()[kPoint] / stack->level.back()[kPoint];
    };
    const float sawShape = shapeOf(&WaveSlot::plain());
    while (writing) {
        std::array<WaveRef, 4> chunks;
        // Only the first chunk announces a new block.
        for (WaveRef& chunk : chunks) chunk = slot.ref(0.4f, &chunk == &chunks.front());
        std::this_thread::yield();
        for (const WaveRef& chunk : chunks) {
            ASSERT_NEAR(shapeOf(chunk.current), sawShape, 1e-4);
            ASSERT_NEAR(shapeOf(chunk.fade < 1 ? chunk.previous : chunk.current), sawShape, 1e-4);
        }
    }
}

} // namespace
} // namespace engine
