#pragma once

#include "engine/dsp/Stereo.h"
#include "engine/synth/Macros.h"

namespace engine {

class MasterVolume {
public:
    /// Ramps to the level over one control chunk. The bottom of the knob is silence.
    void process(StereoSpan chunk, float decibels);

private:
    float gain = 0;
};

/// What the Tone, Weight and Width macros do to the finished mix: a tilt about 1 kHz, a shelf below 130 Hz and
/// the level of the side signal. With the macros at rest it leaves every bit as it is.
class ShapeStage {
public:
    void process(StereoSpan block, const Macros& macros, float sampleRate);
    /// Forgets the sound in its filters; its gains stay with the macros.
    void flush() { left = right = {}; }

private:
    // In double precision, or the slow approach would stall short of neutral and never switch the stage off.
    struct Gains {
        double low = 1;
        double high = 1;
        double weight = 0;
        double side = 1;
    };

    struct Channel {
        float belowTilt = 0;
        float belowShelf = 0;
    };

    Gains gains;
    Channel left;
    Channel right;
};

/// Makes everything below 120 Hz mono, by high-passing the side signal.
class MonoLows {
public:
    void process(StereoSpan block, bool on, float sampleRate);
    /// Forgets the sound in its filters; it stays as far on as it was.
    void flush() { firstLow = secondLow = 0; }

private:
    float amount = 0;
    float firstLow = 0;
    float secondLow = 0;
};

class DcBlocker {
public:
    void process(StereoSpan block, float sampleRate);
    void flush() { offsetLeft = offsetRight = 0; }

private:
    float offsetLeft = 0;
    float offsetRight = 0;
};

/// Leaves levels up to full scale alone and bends louder ones toward 1.5, with both sides at one gain.
class SoftLimiter {
public:
    void process(StereoSpan block, float sampleRate);
    void flush() { excess = 0; }

private:
    float excess = 0; ///< how far the peak follower stands above 1
};

/// The last things that happen to a block.
class OutputStage {
public:
    void process(StereoSpan block, const Macros& macros, bool monoLowsOn, float sampleRate) {
        shape.process(block, macros, sampleRate);
        monoLows.process(block, monoLowsOn, sampleRate);
        dcBlocker.process(block, sampleRate);
        limiter.process(block, sampleRate);
        // Whatever let a value that is no number in, it must not stay in these filters: the block is lost, no more.
        if (!block.finite()) {
            flush();
            block.silence();
        }
    }

    /// Forgets the sound that has passed, so that nothing of it, not even a value that is not a number, reaches the
    /// next block.
    void flush() {
        shape.flush();
        monoLows.flush();
        dcBlocker.flush();
        limiter.flush();
    }

private:
    ShapeStage shape;
    MonoLows monoLows;
    DcBlocker dcBlocker;
    SoftLimiter limiter;
};

} // namespace engine
