/*
 * Starts the audio input and appends each buffer it delivers to the fixed store.
 */
#include "platform/MacMic.h"

#include <algorithm>

bool MacMic::begin() {
    // 44100 / 20 = 2205 samples, a twentieth of a second.
    constexpr int kBufferSamples = kSampleRate / 20;
    input = platform::native::AudioInput::start(kSampleRate, kBufferSamples,
                                                [this](std::span<const int16_t> buffer) { got(buffer); });
    return input != nullptr;
}

void MacMic::got(std::span<const int16_t> buffer) {
    // Only this method writes the count, so reading it back needs no ordering; the release below
    // publishes the copied samples.
    const size_t before = count.load(std::memory_order_relaxed);
    const size_t taken = std::min(buffer.size(), store.size() - before);
    std::copy_n(buffer.data(), taken, store.data() + before);
    count.store(before + taken, std::memory_order_release);
}
