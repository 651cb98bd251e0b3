#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class RtAudio;

namespace platform::native {

/// The default audio input as a running stream of mono 16-bit buffers.
class AudioInput {
public:
    /// Called on the stream's own thread.
    using Receiver = std::function<void(std::span<const int16_t>)>;

    /// Null when no input can be opened at that rate.
    static std::unique_ptr<AudioInput> start(int sampleRate, int bufferSamples, Receiver receiver);

    /// Returns when the receiver has been called for the last time.
    ~AudioInput();

private:
    explicit AudioInput(Receiver target);

    Receiver receiver;
    std::unique_ptr<RtAudio> stream;
};

} // namespace platform::native
