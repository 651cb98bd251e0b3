/*
 * Steps one working patch through the block chunk by chunk and copies it into snapshots after each
 * step. Within a chunk the parameters are smoothed first, modulation is applied next, and only
 * then are stale coefficients and stacks renewed. The working patch carries on from block to
 * block.
 */
#include "engine/synth/ControlStage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr double kSmoothingSeconds = 0.006;
constexpr double kWaveFadeSeconds = 0.008;
constexpr float kFullAttackPunch = 0.75f;

} // namespace

void ControlStage::setSampleRate(double rate) {
    live.sampleRate = rate;
    live.updateCoefficients();
}

void ControlStage::startAfresh() {
    params.jump();
    modulators.restartSynced();
    stacks.forget();
}

std::span<const Patch> ControlStage::run(const Block& block) {
    live.body = block.body;
    stacks.beginBlock(live);

    std::size_t chunks = 0;
    // The last chunk may be shorter. The block must fit into kBlockChunks chunks, the size of
    // snapshots.
    for (int offset = 0; offset < block.samples; offset += kChunkSamples) {
        control(block, std::min(kChunkSamples, block.samples - offset), offset == 0);
        snapshots[chunks++] = live;
    }
    return {snapshots.data(), chunks};
}

void ControlStage::control(const Block& block, int samples, bool firstChunk) {
    const double seconds = samples / live.sampleRate;
    // The share of the remaining distance to cover, by time: 6 ms gives 0.63, and two steps of 3
    // ms at 0.39 each arrive at the same place, so chunk length does not alter the glide.
    const auto smoothing = static_cast<float>(1 - std::exp(-seconds / kSmoothingSeconds));
    live.tempo = controls.tempo;
    live.legacy = controls.legacyMode;

    params.update(live, smoothing);
    // The voices' own sequencer rests while the arpeggiator or the phrase player makes the rhythm.
    live[Param::Sequencer] = block.phraseOn || controls.arpeggiatorMode() ? 0 : params.unmodulated(Param::Sequencer);
    // A negative attack macro adds no punch; 1 gives 0.75.
    live.attackPunch = kFullAttackPunch * std::max(0.0f, params.macros().attack);
    modulators.modulate(live, params, samples);

    const ParamSmoother::Stale stale = params.finish(live);
    if (stale.coefficients) live.updateCoefficients();
    if (stale.stacks) stacks.request();
    stacks.update(live, smoothing, samples, block.anyVoice);
    for (std::size_t osc = 0; osc < waves.size(); ++osc)
        live.wave[osc] = waves[osc].ref(static_cast<float>(seconds / kWaveFadeSeconds), firstChunk);

    modulators.runVoiceLfo(live, samples);
    modulators.followWheels(live, smoothing);
}

} // namespace engine
