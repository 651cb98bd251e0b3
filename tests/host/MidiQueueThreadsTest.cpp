/*
 * Checks that a queue filled by one thread and emptied by another refuses messages when full and
 * loses, repeats or reorders none.
 */
#include "host/live/MidiQueue.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(MidiQueueThreads, MessagesKeepTheirOrderAndAFullQueueRefusesMore) {
    constexpr int kMessages = 20000;
    host::MidiQueue queue;
    int sent = 0;
    while (queue.push(sdk::MidiMessage::unpack(sent))) ++sent;
    ASSERT_EQ(sent, host::MidiQueue::kCapacity);

    // From here until the thread ends, sent belongs to it alone; a refused push adds 0 and is
    // tried again.
    const std::jthread port([&] {
        while (sent < kMessages) sent += queue.push(sdk::MidiMessage::unpack(sent));
    });
    int received = 0, outOfOrder = 0;
    // Each message carries its own number, so one lost or repeated message puts the following ones
    // out of step too.
    while (received < kMessages)
        if (const auto message = queue.pop()) outOfOrder += message->pack() != received++;
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_FALSE(queue.pop());
}

} // namespace
