#pragma once

#include "platform/Microphone.h"
#include "platform/native/AudioInput.h"

#include <atomic>
#include <vector>

/// Records the default input into a fixed store. The input's thread only appends and then publishes the new count, so
/// the samples below `recorded()` can be read without a lock.
class MacMic final : public Microphone {
public:
    /// False when the input cannot be opened or started.
    bool begin();

    size_t recorded() const override { return count.load(std::memory_order_acquire); }
    const int16_t* data() const override { return store.data(); }
    void stop() override { input.reset(); }

    /// Takes a buffer on the input's thread. What no longer fits is dropped.
    void got(std::span<const int16_t> buffer);

private:
    std::vector<int16_t> store = std::vector<int16_t>(kCapacity);
    std::atomic<size_t> count{0};
    std::unique_ptr<platform::native::AudioInput> input; // Last, so that its thread ends before the store goes.
};
