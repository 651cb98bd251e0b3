/*
 * Turns the LFOs, the Motion macro and the wheels into offsets on the patch, one chunk at a time.
 * `modulate` gathers pitch, cutoff and pulse-width offsets in the patch, and pan and volume in a
 * local `Placement` that becomes the left and right gains at the end. Targets that are parameters
 * go to the `ParamSmoother` and reach the patch when its `finish` runs. `runVoiceLfo` reads
 * outputs that `modulate` has stored, so it comes after it, and after `finish` if a moved LFO 1
 * rate is to count in the same chunk.
 */
#include "engine/synth/Modulators.h"

#include "engine/dsp/Math.h"
#include "engine/dsp/OnePole.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct KnobTarget {
    LfoTarget target;
    Param param;
};

/// The targets that turn parameters, by at most half their travel each way.
constexpr KnobTarget kTargets[] = {
    {LfoTarget::Resonance, Param::FilterResonance},
    {LfoTarget::FilterDrive, Param::FilterDrive},
    {LfoTarget::HiPass, Param::HighPass},
    {LfoTarget::Detune, Param::Osc1Detune},
    {LfoTarget::Detune, Param::Osc2Detune},
    {LfoTarget::Detune, Param::Osc3Detune},
    {LfoTarget::StackMix, Param::Osc1Mix},
    {LfoTarget::StackMix, Param::Osc2Mix},
    {LfoTarget::StackMix, Param::Osc3Mix},
    {LfoTarget::Osc1Level, Param::Osc1Level},
    {LfoTarget::Osc2Level, Param::Osc2Level},
    {LfoTarget::Osc3Level, Param::Osc3Level},
    {LfoTarget::Sub, Param::SubLevel},
    {LfoTarget::Noise, Param::NoiseLevel},
    {LfoTarget::DistortDrive, Param::DistortionDrive},
    {LfoTarget::PhaserMix, Param::PhaserMix},
    {LfoTarget::ChorusMix, Param::ChorusMix},
    {LfoTarget::DelayMix, Param::DelayMix},
    {LfoTarget::ReverbMix, Param::ReverbMix},
    {LfoTarget::MorphTone, Param::MorphToneShift},
    {LfoTarget::Lfo1Rate, Param::LfoRate},
};
constexpr float kKnobReach = 0.5f;

constexpr float kCutoffOctaves = 4;
constexpr float kPulseWidthReach = 0.45f;
constexpr float kWheelVibratoCents = 50;

// Advances first and reads afterwards. The phase stays in 0..1 (0.9 plus 0.3 cycles wraps to 0.2),
// so it does not lose precision as time goes on.
float nextSine(double& phase, double cycles) {
    phase += cycles;
    phase -= std::floor(phase);
    return static_cast<float>(std::sin(kTwoPi * phase));
}

} // namespace

bool Modulators::RoutedLfo::isUsed(const Patch& patch) const {
    const auto leadsSomewhere = [&patch](const Route& route) {
        return patch.choice<LfoTarget>(route.target) != LfoTarget::Off && patch[route.amount] != 0;
    };
    return patch.choice<FilterLfo>(Param::FilterLfo) == name ||
           std::any_of(routes.begin(), routes.end(), leadsSomewhere);
}

void Modulators::restartSynced() {
    for (Lfo* lfo : {&voiceLfo, &routed[0].lfo, &routed[1].lfo})
        if (controls.value(lfo->syncKnob()) > 0) lfo->restart();
}

void Modulators::modulate(Patch& patch, ParamSmoother& params, int samples) {
    // Everything below adds to these fields; without the reset, offsets would pile up from chunk
    // to chunk.
    patch.pitchMod = patch.cutoffMod = patch.pulseWidthMod = 0;
    patch.oscPitch = {};
    Placement placement;

    for (RoutedLfo& source : routed) {
        source.lfo.advance(patch, samples, sharedRandom); // also while unused, so that it comes in on the beat
        // The field still holds the last chunk's value, which `output` takes as its third
        // argument. An unused LFO stores 0, so it starts from there when it is next used.
        float& output = patch.*source.output;
        output = source.isUsed(patch) ? source.lfo.output(patch, samples, output) : 0;
        for (const Route& each : source.routes) route(each, output, patch, params, placement);
    }
    // The lower half of the macro adds no wobble. The two phases stand still meanwhile and go on
    // from where they stopped.
    if (const float motion = params.macros().motion; motion > 0) wobble(patch, motion, samples, placement);

    const float pan = std::clamp(placement.pan, -1.0f, 1.0f);
    // Two routes on Volume can add up to less than -2; the floor keeps the gain from turning
    // negative.
    const float volume = std::max(0.0f, 1 + 0.5f * placement.volume);
    // Panning only turns the far side down: pan 0.5 at volume 1 gives left 0.5 and right 1. The
    // exchange keeps the last chunk's gain in the `Prev` field.
    patch.gainLeftPrev = std::exchange(patch.gainLeft, (1 - std::max(pan, 0.0f)) * volume);
    patch.gainRightPrev = std::exchange(patch.gainRight, (1 + std::min(pan, 0.0f)) * volume);
}

void Modulators::route(const Route& route, float lfo, Patch& patch, ParamSmoother& params, Placement& placement) {
    const float amount = patch[route.amount];
    const float swing = amount * lfo;
    // The absolute value preserves the sign: with the wave at 1, an amount of 0.1 gives 12 cents
    // and -0.5 gives -300.
    const float cents = std::abs(amount) * swing * 1200; // squared, so that small amounts give a fine vibrato

    switch (const auto target = patch.choice<LfoTarget>(route.target)) {
    case LfoTarget::Off: break;
    case LfoTarget::Pitch: patch.pitchMod += cents; break;
    case LfoTarget::Osc2Pitch: patch.oscPitch[1] += cents; break;
    case LfoTarget::Osc3Pitch: patch.oscPitch[2] += cents; break;
    case LfoTarget::Cutoff: patch.cutoffMod += kCutoffOctaves * swing; break;
    case LfoTarget::PulseWidth: patch.pulseWidthMod += kPulseWidthReach * swing; break;
    // Also while the wave stands at exactly 0, or the level would leap to full there.
    case LfoTarget::Volume: placement.volume += swing - std::abs(amount); break;
    case LfoTarget::Pan: placement.pan += swing; break;
    case LfoTarget::Resonance:
    case LfoTarget::FilterDrive:
    case LfoTarget::HiPass:
    case LfoTarget::Detune:
    case LfoTarget::StackMix:
    case LfoTarget::Osc1Level:
    case LfoTarget::Osc2Level:
    case LfoTarget::Osc3Level:
    case LfoTarget::Sub:
    case LfoTarget::Noise:
    case LfoTarget::DistortDrive:
    case LfoTarget::PhaserMix:
    case LfoTarget::ChorusMix:
    case LfoTarget::DelayMix:
    case LfoTarget::ReverbMix:
    case LfoTarget::MorphTone:
    case LfoTarget::Lfo1Rate:
        // Detune and StackMix have three rows each, so the search goes on after a match. A swing
        // of 0 would change nothing and is not worth an entry in the smoother.
        for (const KnobTarget& row : kTargets)
            if (row.target == target && swing != 0) params.modulate(row.param, kKnobReach * swing);
    }
}

// Two slow sines at unrelated rates, so that the drift never audibly repeats.
void Modulators::wobble(Patch& patch, float motion, int samples, Placement& placement) {
    const float slow = nextSine(slowMotionPhase, samples * 0.11 / patch.sampleRate);
    const float fast = nextSine(fastMotionPhase, samples * 0.27 / patch.sampleRate);
    // The weights add up to 1, so full Motion moves the cutoff by at most 1.1. In the pan below,
    // the fast sine has the opposite sign, so the pan does not simply follow the cutoff.
    patch.cutoffMod += (0.65f * slow + 0.35f * fast) * 1.1f * motion;
    patch.pulseWidthMod += fast * 0.12f * motion;
    placement.pan += (0.4f * slow - 0.6f * fast) * 0.28f * motion;
}

void Modulators::runVoiceLfo(Patch& patch, int samples) {
    // A random stream of its own keeps LFO 1's sequence independent of what LFOs 2 and 3 and the
    // arpeggiator draw.
    voiceLfo.advance(patch, samples, voiceLfoRandom);
    patch.lfo1 = voiceLfo.output(patch, samples, patch.lfo1);

    patch.filterLfo = patch.lfo1;
    for (const RoutedLfo& source : routed)
        if (patch.choice<FilterLfo>(Param::FilterLfo) == source.name) patch.filterLfo = patch.*source.output;
}

void Modulators::followWheels(Patch& patch, float smoothing) const {
    const float wheel = controls.modWheel;
    const bool toCutoff = patch.choice<ModWheelTarget>(Param::ModWheelTarget) == ModWheelTarget::Cutoff;

    follow(patch.bend, static_cast<float>(roundToInt(patch[Param::PitchBendRange]) * 100) * controls.pitchWheel,
           smoothing);
    // The target not chosen is led to 0 rather than skipped, so that switching over fades the old
    // effect out instead of leaving it stuck.
    follow(patch.vibrato, toCutoff ? 0 : kWheelVibratoCents * wheel, smoothing);
    follow(patch.wheelCutoff, toCutoff ? kCutoffOctaves * wheel : 0, smoothing);
}

} // namespace engine
