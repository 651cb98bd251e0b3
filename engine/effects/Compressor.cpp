/*
 * Splits a chunk into three bands, turns each band's peak into one gain for the chunk, and sums
 * the bands again under gains that ramp from the last chunk's values. process() runs split(),
 * decideGains() and recombine() in that order and passes the split samples along in a local array.
 * The detectors, gain changes and crossover keep their state between chunks. `fade` sets how far
 * the result replaces the input, so switching off takes effect through further processed chunks
 * until it reaches 0 and rest() clears up.
 */
#include "engine/effects/Compressor.h"

#include "engine/core/Sizes.h"
#include "engine/dsp/Ramp.h"
#include "engine/effects/Coefficients.h"

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.01f;
// Puts silence at -120 dB, where the logarithm would otherwise give minus infinity.
constexpr float kQuietestEnvelope = 0.000001f;

} // namespace

void Compressor::flush() {
    crossover.flush();
    bands = {};
    fade = 0.0f;
}

void Compressor::process(StereoSpan chunk, const Settings& settings, float mix) {
    if (!settings.on && fade <= 0.0f) {
        // Done once on going idle; later idle chunks return at once.
        if (running) rest();
        return;
    }
    running = true;
    crossover.tune(settings.lowCrossover, settings.highCrossover, sampleRate);

    std::array<Crossover::Bands, kChunkSamples> frames;
    const PerBand peaks = split(chunk, frames);
    recombine(chunk, frames, decideGains(peaks, settings, mix, chunk.size), settings.on);
}

Compressor::PerBand Compressor::split(StereoSpan chunk, std::span<Crossover::Bands> frames) {
    Float4 low{};
    Float4 midHigh{};
    for (int i = 0; i < chunk.size; ++i) {
        frames[i] = crossover.process(chunk.left[i], chunk.right[i]);
        low = max(low, abs(frames[i].low));
        midHigh = max(midHigh, abs(frames[i].midHigh));
    }
    // The louder side counts for both, so that left and right get the same gain and the stereo
    // image stays put.
    return PerBand{std::max(low[0], low[1]), std::max(midHigh[0], midHigh[1]), std::max(midHigh[2], midHigh[3])};
}

Compressor::PerBand Compressor::decideGains(PerBand peaks, const Settings& settings, float mix, int samples) {
    // Lower bands hold longer, to bridge the gaps between the crests of their waves.
    static constexpr std::array<Ballistics, kBands> kBallistics{{{15.0f, 30.0f}, {3.0f, 12.0f}, {1.0f, 6.0f}}};
    const float push = decibelsToGain(settings.push);
    // Read once, so that a change from the editor cannot split the bands of one chunk between two
    // choices.
    const int soloed = solo.load(std::memory_order_relaxed);
    const float elapsedMs = 1000.0f * static_cast<float>(samples) / sampleRate;

    PerBand decided{};
    for (std::size_t b = 0; b < kBands; ++b) {
        Band& band = bands[b];
        const float level = band.detect(peaks[b] * push, kBallistics[b], samples, sampleRate);
        band.respond(level, settings.bands[b], elapsedMs);
        levelMeters[b].store(level, std::memory_order_relaxed);
        gainMeters[b].store(band.gainChange, std::memory_order_relaxed);

        // The push sits in front of the detector and in the signal too. A change of -6 dB with 2
        // makeup and 1 output is 0.71, and a push of 6 dB brings it to 1.41.
        const float full = decibelsToGain(band.gainChange + settings.bands[b].makeup + settings.output) * push;
        const bool muted = soloed >= 0 && soloed != static_cast<int>(b);
        // Mix blends towards unity gain: 0.5 at half mix gives 0.75. Muting ignores the mix.
        decided[b] = muted ? 0.0f : 1.0f + (full - 1.0f) * mix;
    }
    return decided;
}

void Compressor::recombine(StereoSpan chunk, std::span<const Crossover::Bands> frames, PerBand newGains, bool on) {
    // While faded out, the old gains are stale, so the ramp starts flat at the new ones. This has
    // to look at `fade` and `gains` before they change below.
    Ramp ramp(fade > 0.0f ? gains : newGains, newGains, chunk.size);
    gains = newGains;
    const float fadeStep = (on ? 1.0f : -1.0f) / (kFadeSeconds * sampleRate);
    for (int i = 0; i < chunk.size; ++i) {
        fade = std::clamp(fade + fadeStep, 0.0f, 1.0f);
        const PerBand gain = ramp.next();
        const auto& [low, midHigh] = frames[i];
        // The shuffle brings the high band down to lanes 0 and 1, the two that are used.
        const Float4 mixed = gain[0] * low + gain[1] * midHigh + gain[2] * shuffle<2, 3, 2, 3>(midHigh);
        chunk.left[i] += (mixed[0] - chunk.left[i]) * fade;
        chunk.right[i] += (mixed[1] - chunk.right[i]) * fade;
    }
}

void Compressor::rest() {
    running = false;
    flush();
    for (auto& meter : levelMeters) meter.store(kIdleLevel);
    for (auto& meter : gainMeters) meter.store(0.0f);
}

float Compressor::Band::detect(float peak, const Ballistics& ballistics, int samples, float sampleRate) {
    if (peak >= envelope) {
        envelope = peak;
        // In samples, so that a hold of whole chunks ends on the chunk it should, whatever the rate.
        holdSamples = ballistics.holdMs * sampleRate / 1000.0f;
    } else if (holdSamples > 0.0f) {
        // The chunk that uses up the hold still keeps the envelope. At 48000 Hz, 15 ms is 720
        // samples, so chunks of 64 hold for 12 and the next one falls.
        holdSamples -= static_cast<float>(samples);
    } else {
        envelope = std::max(
            peak, envelope * std::exp(-static_cast<float>(samples) * 1000.0f / (ballistics.fallMs * sampleRate)));
    }
    return 20.0f * std::log10(std::max(kQuietestEnvelope, envelope));
}

void Compressor::Band::respond(float level, const BandSettings& settings, float elapsedMs) {
    const float target = settings.curve.gainAt(level);
    // Attack applies whenever the gain has to drop, also when an upward lift shrinks.
    follow(gainChange, target, settling(elapsedMs, gainChange > target ? settings.attackMs : settings.releaseMs));
}

} // namespace engine
