/*
 * Feeds test signals to an effect chain and measures what comes back. Settings are only written to
 * the patch and reach the effects with the next chunk that is processed. The measuring methods go
 * through run() to process(), and the effects keep their state between runs, so a tail may reach
 * into the next one.
 */
#include "tests/support/EffectsRig.h"

#include "engine/params/ParamValue.h"

#include <algorithm>

namespace test {

using engine::Param;

EffectsRig::EffectsRig(const Values& values, double sampleRate) : rate(sampleRate) {
    for (const Param param : engine::kAllParams) patch[param] = toReal(param, defaultNorm(param));
    effects.prepare(rate);
    set(values);
    // About 6615 samples of silence at 44100 Hz, run after set() so that the levels settle on the
    // requested values and not on the defaults.
    run(Signal(static_cast<std::size_t>(0.15 * rate)));
}

void EffectsRig::set(const Values& values) {
    for (const auto& [param, value] : values) patch[param] = static_cast<float>(value);
}

void EffectsRig::process(engine::StereoSpan block) {
    const engine::FlushDenormals flushing;
    for (int done = 0; done < block.size; done += engine::kChunkSamples) {
        // The time counts from the start of this block, so each run begins again at 0.
        if (automation) automation(done / rate);
        effects.process(block.part(done, std::min(engine::kChunkSamples, block.size - done)), patch, tempo);
    }
}

EffectsRig::Output EffectsRig::run(Signal left, Signal right) {
    // Both channels are processed in place, and the length comes from the left one alone: the
    // right must be at least as long.
    process({left.data(), right.data(), static_cast<int>(left.size())});
    return {std::move(left), std::move(right)};
}

EffectsRig::Output EffectsRig::impulseResponse(double seconds, float height) {
    Signal impulse(static_cast<std::size_t>(seconds * rate));
    // Throws if the duration is too short for a single sample.
    impulse.at(0) = height;
    return run(impulse);
}

double EffectsRig::gainAt(double hertz, double amplitude) {
    const Output output = run(sine(hertz, amplitude, 1.0, rate));
    // Only the second half of the one-second run is measured. An amplitude of 0.1 that comes out
    // as 0.05 reads about -6 dB.
    return decibels(amplitudeAt(between(output.left, 0.5, 1.0, rate), hertz, rate) / amplitude);
}

EffectsRig::Values EffectsRig::everything() {
    return {{Param::DistortionMix, 0.5}, {Param::PhaserMix, 0.5}, {Param::ChorusMix, 0.5}, {Param::DelayMix, 0.5},
            {Param::ReverbMix, 0.5},     {Param::CompMix, 1},     {Param::EqLowCut, 40},   {Param::EqLowGain, 3},
            {Param::EqBell1Gain, -4},    {Param::EqBell2Gain, 5}, {Param::EqHighGain, -2}, {Param::EqHighCut, 15000}};
}

} // namespace test
