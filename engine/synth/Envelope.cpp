/*
 * Envelope yields a level per sample, while VoiceEnvelopes runs one for the filter and one for the
 * amp and moves a separate pitch level once per call. That pitch level rises with the filter's
 * attack but then decays to zero, ignoring sustain.
 */
#include "engine/synth/Envelope.h"

#include <cmath>

namespace engine {
namespace {

// The attack aims past its goal, so that it arrives in its set time with some slope left.
constexpr double kAttackAim = 1.25;

} // namespace

Chunk Envelope::advance(const EnvelopeRates& rates, float sustain, int n) {
    Chunk levels{};
    int i = 0;
    for (; i < n && stage == Stage::Attack; ++i) {
        level += rates.attack * (kAttackAim - level);
        // The aim of 1.25 overshoots, so the level is set to exactly 1.0 and the rest of the chunk
        // already decays.
        if (level >= 1.0) *this = {1.0, Stage::Decay};
        levels[i] = static_cast<float>(level);
    }
    const double goal = stage == Stage::Release ? 0.0 : sustain;
    const double kept = 1.0 - (stage == Stage::Release ? rates.release : rates.decay);
    // Sustain is simply where the decay settles. Measuring the distance afresh on each call lets a
    // changed sustain be approached without a jump.
    for (double distance = level - goal; i < n; ++i) {
        distance *= kept;
        level = goal + distance;
        levels[i] = static_cast<float>(level);
    }
    return levels;
}

void VoiceEnvelopes::skipInstantAttack(const Patch& patch) {
    // From a rate of 1 the first sample would reach the peak anyway.
    if (filter.stage != Envelope::Stage::Attack || patch.filterEnvelope.attack < 1.0f) return;
    filter = {1.0, Envelope::Stage::Decay};
    pitchLevel = 1.0;
}

Chunk VoiceEnvelopes::advance(const Patch& patch, int n) {
    const Envelope before = filter;
    filter.advance(patch.filterEnvelope, patch[Param::FilterSustain], n);
    if (patch[Param::EnvelopeToPitch] != 0.0f) followFilter(before, patch.filterEnvelope.decay, n);
    return amp.advance(patch.ampEnvelope, patch[Param::AmpSustain], n);
}

void VoiceEnvelopes::followFilter(const Envelope& before, float decay, int n) {
    if (before.stage != Envelope::Stage::Attack)
        pitchLevel *= std::pow(1.0 - decay, n);
    else if (filter.stage != Envelope::Stage::Attack)
        pitchLevel = 1.0;
    else
        pitchLevel += (filter.level - before.level) * (1.0 - pitchLevel) / (1.0 - before.level);
}

float VoiceEnvelopes::pitchCents(const Patch& patch) const {
    return patch[Param::EnvelopeToPitch] * 100.0f * static_cast<float>(patch.legacy ? filter.level : pitchLevel);
}

} // namespace engine
