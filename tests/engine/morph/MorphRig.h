/*
 * Supplies the morph tests with imprints computed from a formula, a single struck body to play,
 * and a saw tone to drive things with. The body rig strikes once when built; every later drive
 * continues the same ringing body, so the order of calls matters to the result.
 */
#pragma once

#include "engine/core/Sizes.h"
#include "engine/morph/Body.h"
#include "engine/morph/Imprint.h"
#include "tests/support/Meters.h"

#include <functional>

namespace test {

/// An imprint without a body whose cells are `cell(frame, band)`.
inline engine::Imprint imprintOf(int frames, const std::function<int(int, int)>& cell) {
    // Cells are stored frame after frame, with the bands side by side. The formula must stay
    // within 0 to 255, as the cast to a byte wraps other values.
    engine::Imprint imprint;
    imprint.frames = frames;
    for (int frame = 0; frame < frames; ++frame)
        for (int band = 0; band < engine::kNumBands; ++band)
            imprint.cells.push_back(static_cast<std::uint8_t>(cell(frame, band)));
    return imprint;
}

/// One voice's body, struck at the start.
struct BodyRig {
    static constexpr double kRate = 48000;

    // The strike uses the members below, which are all initialised before this body runs.
    explicit BodyRig(const engine::BodyModel& played, float hardness = 0.8f) : model(played) {
        body.strike(model, hardness, rng, kRate);
    }

    /// The left channel, driven by `input`.
    Signal drive(Samples input) {
        Signal left(input.size());
        Signal right(input.size());
        for (std::size_t start = 0; start < input.size(); start += engine::kChunkSamples) {
            const std::size_t count = std::min<std::size_t>(engine::kChunkSamples, input.size() - start);
            body.process(model, input.subspan(start, count), std::span(left).subspan(start, count),
                         std::span(right).subspan(start, count), controls, rng);
        }
        return left;
    }

    // Drives the body with silence, so only the strike is heard.
    Signal ring(double seconds) { return drive(Signal(static_cast<std::size_t>(seconds * kRate))); }

    engine::BodyModel model;
    engine::Body body;
    engine::Rng rng{1234};
    engine::Body::Controls controls{.rate = kRate, .strikeAmount = 1};
};

/// A saw with every harmonic below 12 kHz, its pitch swinging by `vibratoCents`.
inline Signal saw(double hertz, double seconds, double rate, double vibratoCents = 0) {
    constexpr double kTurn = 6.283185307179586;
    Signal signal(static_cast<std::size_t>(seconds * rate));
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // The phase is summed up sample by sample, so the 5 Hz swing bends the pitch without jumps
        // in the wave.
        phase += kTurn * hertz / rate * std::exp2(vibratoCents / 1200 * std::sin(kTurn * 5 * double(i) / rate));
        for (int harmonic = 1; harmonic * hertz < std::min(12000.0, 0.45 * rate); ++harmonic)
            signal[i] += static_cast<float>(0.3 * std::sin(harmonic * phase) / harmonic);
    }
    return signal;
}

} // namespace test
