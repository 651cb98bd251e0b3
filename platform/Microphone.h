#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

/// A mono recording from the default audio input. What has been recorded may be read at any time while it grows.
class Microphone {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr size_t kCapacity = size_t{12} * kSampleRate;

    /// A recorder that is already recording, or null when the input cannot be opened.
    static std::unique_ptr<Microphone> start();

    /// Stops the recording.
    virtual ~Microphone() = default;

    virtual size_t recorded() const = 0;
    virtual const int16_t* data() const = 0;
    virtual bool full() const { return recorded() >= kCapacity; }
    /// Ends the recording; the samples stay readable.
    virtual void stop() = 0;

    std::span<const int16_t> samples() const { return {data(), recorded()}; }
};
