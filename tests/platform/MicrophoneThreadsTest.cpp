/*
 * Feeds a ramp of samples into the microphone from a second thread while the test thread reads,
 * then checks that exactly the first kCapacity samples were kept.
 */
#include "platform/MacMic.h"

#include <numeric>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(MicrophoneThreads, WhatIsCountedCanBeReadAndTheSurplusIsDropped) {
    MacMic microphone;
    std::vector<int16_t> ramp(Microphone::kCapacity + 5000);
    std::iota(ramp.begin(), ramp.end(), int16_t{1});
    std::jthread input([&] {
        constexpr size_t kBuffer = 1001;
        // An incomplete last buffer is not sent. That costs fewer than 1001 of the 5000 surplus
        // samples, so the microphone still fills up and the loop below ends.
        for (size_t at = 0; at + kBuffer <= ramp.size(); at += kBuffer)
            microphone.got(std::span(ramp).subspan(at, kBuffer));
    });
    while (!microphone.full()) {
        const auto sofar = microphone.samples();
        // The newest counted sample must already hold its value: with three counted, the last one
        // has to be ramp[2].
        ASSERT_TRUE(sofar.empty() || sofar.back() == ramp[sofar.size() - 1]);
    }
    input.join();
    EXPECT_TRUE(std::ranges::equal(microphone.samples(), std::span(ramp).first(Microphone::kCapacity)));
}

} // namespace
