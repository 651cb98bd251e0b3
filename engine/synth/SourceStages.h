#pragma once

// The small stages between a voice's oscillators and its filter. Each works on the first `n` samples of a chunk.

#include "engine/core/Chunk.h"
#include "engine/dsp/Rng.h"

namespace engine {

/// A one-pole high-pass that follows oscillator 1's pitch.
class LowCut {
public:
    /// `corner` in cycles per sample.
    void process(StereoChunk& audio, float corner, int n);

private:
    float left = 0.0f;
    float right = 0.0f;
};

/// Gives saws and pulses back the treble that their band-limited edges take, at one sample's delay.
class TrebleLift {
public:
    void add(const StereoChunk& input, StereoChunk& output, int n);
    /// Whether it still has something to add when its input is silent.
    [[nodiscard]] bool ringing() const { return left.back() != 0.0f || right.back() != 0.0f; }

private:
    using LastInputs = std::array<float, 2>;

    static void add(const Chunk& input, LastInputs& last, Chunk& output, int n);

    LastInputs left{};
    LastInputs right{};
};

/// Bridges a jump of the oscillators' phases with an offset that dies away within a few milliseconds.
class Declicker {
public:
    /// The next chunk does not continue the last one.
    void expectJump() { jumped = true; }
    void process(StereoChunk& audio, double sampleRate, int n);

private:
    bool jumped = false;
    float lastLeft = 0.0f;
    float lastRight = 0.0f;
    float offsetLeft = 0.0f;
    float offsetRight = 0.0f;
};

/// A band-limited square, the same on both sides. Its phase runs on while it is silent.
class SubOscillator {
public:
    /// `increment` in cycles per sample.
    void add(StereoChunk& audio, double increment, float amplitude, int n);

private:
    double phase = 0.0;
};

/// White noise, the same on both sides.
void addNoise(StereoChunk& audio, float amplitude, Rng& rng, int n);

} // namespace engine
