/*
 * Runs a phase from 0 to 1 at a free or tempo-synced rate and reads the chosen wave from it,
 * slewed toward its target.
 */
#include "engine/synth/Lfo.h"

#include "engine/dsp/Math.h"

#include <cstddef>

namespace engine {

void Lfo::advance(const Patch& patch, int samples, Rng& random) {
    const auto sync = patch.choice<LfoSync>(knobs.sync);
    // At tempo 120 and 2 beats per cycle this gives 120 / 60 / 2 = 1 Hz.
    const double hertz =
        sync == LfoSync::Free ? patch[knobs.rate] : patch.tempo / 60 / kSyncBeats[static_cast<std::size_t>(sync)];
    phase += samples * hertz / patch.sampleRate;
    if (phase < 1) return;
    phase -= std::floor(phase);
    randomLevel = random.bipolar();
}

float Lfo::output(const Patch& patch, int samples, float previous) const {
    constexpr double kSlewSeconds = 0.001;
    // At 48 kHz the slew spans 48 samples, so a 16-sample chunk covers a third of the gap; the cap
    // at 1 prevents overshoot.
    const auto slew = static_cast<float>(std::min(1.0, samples / (kSlewSeconds * patch.sampleRate)));
    return previous + slew * (wave(patch.choice<LfoWave>(knobs.wave)) - previous);
}

float Lfo::wave(LfoWave form) const {
    const auto p = static_cast<float>(phase);
    switch (form) {
    case LfoWave::Sine: return std::sin(kTwoPiF * p);
    case LfoWave::Triangle: return p < 0.25f ? 4 * p : p < 0.75f ? 2 - 4 * p : 4 * p - 4;
    case LfoWave::Saw: return 1 - 2 * p;
    case LfoWave::Square: return p < 0.5f ? 1 : -1;
    case LfoWave::Random: break;
    }
    return randomLevel;
}

} // namespace engine
