/*
 * Runs a stereo chunk through the effects in their current order, each one changing it in place
 * for the next. process first moves the smoothed levels towards the patch, because run reads them
 * to decide which units sleep and how strongly the others mix in. After the last effect,
 * dipTowards fades the whole output around a change of order. The adapters at the end turn patch
 * parameters into each unit's own settings, and prepare sets the sample rate from which the fades
 * are counted.
 */
#include "engine/effects/Effects.h"

#include "engine/core/Patch.h"
#include "engine/dsp/Ramp.h"
#include "engine/effects/Coefficients.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMixSmoothingSeconds = 0.01f;
constexpr float kOrderDipSeconds = 0.005f;
/// A level this near to off (or, for the equalizer, to full) has arrived.
constexpr float kLevelSnap = 0.0001f;

/// A choice of "Delay Time": quarter notes at the project's tempo, or Free, which takes "Delay Free Time".
struct DelayTimeRow {
    DelayTime time; ///< its own option, so that a missing or misplaced row fails to build
    double quarters = 0;
};

constexpr auto kDelayTimes = [] {
    using enum DelayTime;
    return std::to_array<DelayTimeRow>({
        {Sixteenth, 0.25},
        {EighthTriplet, 1.0 / 3.0},
        {Eighth, 0.5},
        {EighthDotted, 0.75},
        {QuarterTriplet, 2.0 / 3.0},
        {Quarter, 1.0},
        {QuarterDotted, 1.5},
        {Half, 2.0},
        {Free},
    });
}();
static_assert(rowPerOption(kDelayTimes, &DelayTimeRow::time), "a row for each delay time, in its order");

constexpr double kSlowestTempo = 20.0;

double delaySeconds(const Patch& patch, double tempo) {
    // A value past the table falls on its last row, Free, instead of reading beyond the end.
    const auto choice = std::min(static_cast<std::size_t>(patch[Param::DelayTime]), kDelayTimes.size() - 1);
    const DelayTimeRow& row = kDelayTimes[choice];
    if (row.time == DelayTime::Free) return patch[Param::DelayFreeTime] / 1000.0;
    // A dotted eighth at a tempo of 120 lasts 0.75 * 60 / 120 = 0.375 s. The floor keeps a tempo
    // of zero or less out of the division.
    return row.quarters * 60.0 / std::max(kSlowestTempo, tempo);
}

float mixTarget(Effect effect, const Patch& patch) {
    switch (effect) {
    case Effect::Distortion: return patch[Param::DistortionMix];
    case Effect::Phaser: return patch[Param::PhaserMix];
    case Effect::Chorus: return patch[Param::ChorusMix];
    case Effect::Delay: return patch[Param::DelayMix];
    case Effect::Reverb: return patch[Param::ReverbMix];
    case Effect::Compressor: return patch[Param::CompMix];
    // The equalizer is either fully in or out, and its level glides between the two. With no
    // stages to run it counts as out, so that run can put it to sleep.
    case Effect::Equalizer: return patch.isOn(Param::Eq) && hasEqStages(patch.value) ? 1.0f : 0.0f;
    }
    return 0.0f;
}

Compressor::BandSettings compressorBand(const Patch& patch, int band) {
    // Relies on the order of Param: the parameters read through own must repeat for the low, mid
    // and high bands in the same sequence and at the same distance. Band 2 then finds its
    // threshold two strides after the low one. The knee is shared by all bands.
    constexpr int kStride = index(Param::CompMidThreshold) - index(Param::CompLowThreshold);
    const auto own = [&](Param low) { return patch[static_cast<Param>(index(low) + band * kStride)]; };
    return {.curve = {.threshold = own(Param::CompLowThreshold),
                      .ratio = own(Param::CompLowRatio),
                      .knee = patch[Param::CompKnee],
                      .upward = own(Param::CompLowUpward)},
            .attackMs = own(Param::CompLowAttack),
            .releaseMs = own(Param::CompLowRelease),
            .makeup = own(Param::CompLowGain)};
}

} // namespace

void Effects::prepare(double rate) {
    sampleRate = static_cast<float>(rate);
    distortionUnit.prepare(sampleRate);
    phaserUnit.prepare(sampleRate);
    chorusUnit.prepare(sampleRate);
    delayUnit.prepare(sampleRate);
    reverbUnit.prepare(sampleRate);
    compressor.prepare(sampleRate);
    // Comes last, once the units have been told the rate.
    flush();
}

// Clears only what the units hold. The mix levels, the order and a dip under way stay as they are.
void Effects::flush() {
    distortionUnit.flush();
    phaserUnit.flush();
    chorusUnit.flush();
    delayUnit.flush();
    reverbUnit.flush();
    compressor.flush();
    equalizerUnit.flush();
}

// Takes over the requested order at once and drops any dip under way, where process would fade
// around the change.
void Effects::installOrder() {
    current = order.load();
    dipSamples = 0.0f;
}

void Effects::process(StereoSpan chunk, const Patch& patch, double tempo) {
    const float elapsed = static_cast<float>(chunk.size) / sampleRate;
    followMixes(patch, elapsed);

    // Read once, so that the whole chunk works with one request even if another arrives meanwhile.
    const FxOrder requested = order.load();
    // With every level at zero the order can change at once; a dip would only cut a hole in the
    // dry signal.
    if (requested != current && std::ranges::none_of(levels, [](float mix) { return mix > 0.0f; })) {
        current = requested;
        dipSamples = 0.0f;
    }
    for (const std::uint8_t effect : current) run(static_cast<Effect>(effect), chunk, patch, tempo);
    // Still needed after the order has changed, until dipSamples is back at zero and the output at
    // full gain.
    if (requested != current || dipSamples > 0.0f) dipTowards(requested, chunk);
}

void Effects::followMixes(const Patch& patch, float elapsed) {
    const float share = settling(elapsed, kMixSmoothingSeconds);
    for (std::size_t effect = 0; effect < kEffectCount; ++effect) {
        const float target = mixTarget(static_cast<Effect>(effect), patch);
        // The level has to reach exactly zero, as run lets a unit sleep only then. The check on
        // the target lets a level through that is just rising from zero and is still below the
        // snap.
        if (follow(levels[effect], target, share) < kLevelSnap && target == 0.0f) levels[effect] = 0.0f;
    }
    // Any trace of the dry signal would put a floor under the equalizer's cuts.
    if (level(Effect::Equalizer) > 1.0f - kLevelSnap) level(Effect::Equalizer) = 1.0f;
}

void Effects::run(Effect effect, StereoSpan chunk, const Patch& patch, double tempo) {
    const float mix = level(effect);
    // The compressor has a fade of its own to finish after its level has gone.
    if (mix <= 0.0f && effect != Effect::Compressor) {
        // A sleeping chorus or delay notes only where its input stands, to join its lines to it on waking.
        if (effect == Effect::Chorus) chorusUnit.pass(chunk);
        if (effect == Effect::Delay) delayUnit.pass(chunk);
        return;
    }
    switch (effect) {
    case Effect::Distortion: distort(chunk, patch, mix); break;
    case Effect::Phaser: phase(chunk, patch, mix); break;
    case Effect::Chorus: chorus(chunk, patch, mix); break;
    case Effect::Delay: delay(chunk, patch, mix, tempo); break;
    case Effect::Reverb: reverb(chunk, patch, mix); break;
    case Effect::Compressor: compress(chunk, patch, mix); break;
    case Effect::Equalizer: equalize(chunk, patch, mix); break;
    }
    // Checked after each unit that has run, before the next one can take a bad value into its own
    // state.
    if (!chunk.finite()) heal(effect, chunk);
}

// A value that is no number, from wherever it came, would circle in the unit's feedback for good. The unit forgets
// everything it holds and gives a chunk of silence, so that at most this chunk is lost.
void Effects::heal(Effect effect, StereoSpan chunk) {
    switch (effect) {
    case Effect::Distortion: distortionUnit.flush(); break;
    case Effect::Phaser: phaserUnit.flush(); break;
    case Effect::Chorus: chorusUnit.flush(); break;
    case Effect::Delay: delayUnit.flush(); break;
    case Effect::Reverb: reverbUnit.flush(); break;
    case Effect::Compressor: compressor.flush(); break;
    case Effect::Equalizer: equalizerUnit.flush(); break;
    }
    chunk.silence();
}

// Moves dipSamples towards the full depth while the old order still runs and back to zero once the
// orders agree. At 44.1 kHz the depth is 220.5 samples, so chunks of 64 take it through 64, 128
// and 192 to 220.5, and the gain falls to zero in four chunks. If the request returns to the
// current order halfway, the gain rises again from where it stands.
void Effects::dipTowards(const FxOrder& requested, StereoSpan chunk) {
    const bool leaving = requested != current;
    const float depth = kOrderDipSeconds * sampleRate;
    const float step = static_cast<float>(chunk.size);
    const float before = dipSamples;
    dipSamples = std::clamp(dipSamples + (leaving ? step : -step), 0.0f, depth);
    // Starts at the gain where the previous chunk ended, so that the output has no step between
    // chunks.
    Ramp ramp(1.0f - before / depth, 1.0f - dipSamples / depth, chunk.size);
    for (int i = 0; i < chunk.size; ++i) {
        const float gain = ramp.next();
        chunk.left[i] *= gain;
        chunk.right[i] *= gain;
    }
    // The clamp makes dipSamples land exactly on depth, where the gain is zero. This chunk has
    // already run in the old order; the next one runs in the new order and begins to rise from
    // silence.
    if (leaving && dipSamples >= depth) current = requested;
}

// Here and in the adapters below, the settings reach the unit as the patch gives them for this
// chunk; only mix has been smoothed.
void Effects::distort(StereoSpan chunk, const Patch& patch, float mix) {
    const Distortion::Settings settings{.kind = patch.choice<DistortionType>(Param::DistortionType),
                                        .drive = patch[Param::DistortionDrive],
                                        .tone = patch[Param::DistortionTone]};
    distortionUnit.process(chunk, settings, mix);
}

void Effects::phase(StereoSpan chunk, const Patch& patch, float mix) {
    const Phaser::Settings settings{.rate = patch[Param::PhaserRate],
                                    .depth = patch[Param::PhaserDepth],
                                    .feedback = patch[Param::PhaserFeedback],
                                    .pan = patch[Param::PhaserPan]};
    phaserUnit.process(chunk, settings, mix);
}

void Effects::chorus(StereoSpan chunk, const Patch& patch, float mix) {
    const Chorus::Settings settings{.kind = patch.choice<ChorusType>(Param::ChorusType),
                                    .rate = patch[Param::ChorusRate],
                                    .depth = patch[Param::ChorusDepth]};
    chorusUnit.process(chunk, settings, mix);
}

void Effects::delay(StereoSpan chunk, const Patch& patch, float mix, double tempo) {
    // Routing and filter travel together as one Path, so changing either or both counts as a
    // single change of path.
    const Delay::Settings settings{.seconds = delaySeconds(patch, tempo),
                                   .feedback = patch[Param::DelayFeedback],
                                   .path = {.routing = patch.choice<DelayRouting>(Param::DelayRouting),
                                            .filter = patch.choice<DelayFilter>(Param::DelayFilter)},
                                   .colour = {.tone = patch[Param::DelayTone],
                                              .cutoff = patch[Param::DelayFilterCutoff],
                                              .resonance = patch[Param::DelayFilterResonance]}};
    delayUnit.process(chunk, settings, mix);
}

void Effects::reverb(StereoSpan chunk, const Patch& patch, float mix) {
    const Reverb::Settings settings{.size = patch[Param::ReverbSize],
                                    .decay = patch[Param::ReverbDecay],
                                    .damping = patch[Param::ReverbDamping],
                                    .air = patch[Param::ReverbAir]};
    reverbUnit.process(chunk, settings, mix);
}

void Effects::compress(StereoSpan chunk, const Patch& patch, float mix) {
    // on holds while the level is still gliding down after the parameter has gone to zero. Once
    // both are zero, run goes on calling this with on false, and the unit can finish its own fade.
    const Compressor::Settings settings{
        .on = patch[Param::CompMix] > 0.0f || mix > 0.0f,
        .push = patch[Param::CompPush],
        .output = patch[Param::CompOutput],
        .lowCrossover = patch[Param::CompLowCrossover],
        .highCrossover = patch[Param::CompHighCrossover],
        .bands = {compressorBand(patch, 0), compressorBand(patch, 1), compressorBand(patch, 2)}};
    compressor.process(chunk, settings, mix);
}

void Effects::equalize(StereoSpan chunk, const Patch& patch, float mix) {
    // The stages are worked out afresh from the patch for each chunk in which the equalizer is
    // awake, so its settings need no update of their own when the patch changes.
    equalizerUnit.process(chunk, eqStages(patch.value, sampleRate), mix);
}

} // namespace engine
