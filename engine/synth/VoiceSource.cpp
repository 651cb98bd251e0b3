/*
 * Makes the raw sound of one voice, chunk by chunk: oscillator stacks first, then the declicker,
 * then sub and noise on top. start() and retrigger() only set phases or leave a request in
 * `evenPending`, which the next render() carries out once it knows the pitch and settings. Two
 * random sources are in play: the caller's `rng`, and `driftRng`, seeded from the note's serial.
 */
#include "engine/synth/VoiceSource.h"

#include "engine/dsp/Math.h"
#include "engine/synth/Oscillators.h"

namespace engine {
namespace {

constexpr Phase kHalfCycle = 0x80000000;
constexpr float kSubAmplitude = 0.6f;
constexpr float kNoiseAmplitude = 0.35f;
constexpr float kUnisonDriftDepth = 0.0081f;

float modulatedPulseWidth(int osc, const OscSetting& setting, const Patch& patch) {
    if (!kOsc[osc].pulseWidth) return setting.pulseWidth;
    // With the LFO at 1 and its amount at 0.5, the width moves by 0.225 before it is made
    // playable.
    return playablePulseWidth(setting.pulseWidth + patch.lfo1 * 0.45f * patch[Param::LfoToPulseWidth] +
                              patch.pulseWidthMod);
}

} // namespace

void VoiceSource::start(std::uint32_t serial, float lock, Rng& rng) {
    // Kept across the reset so that the round of wander() goes on from note to note; starting at
    // zero each time, short notes would refresh only the first unison voices.
    const std::uint32_t turn = driftTurn;
    *this = {};
    driftTurn = turn;
    driftRng = Rng::warmedUp(serial * 0x9E3779B1);
    for (float& value : drift) value = driftRng.bipolar();
    for (UnisonState& state : osc) {
        for (int voice = 0; voice < kUnisonVoices; ++voice) {
            state.random[voice] = rng.bipolar();
            state.drift[voice] = rng.bipolar() * 0.87f;
        }
    }
    scatter(lock, rng);
    evenPending = lock <= 0.0f;
}

void VoiceSource::scatter(float lock, Rng& rng) {
    if (lock > 0.0f) sub = {};
    // The random part shrinks as `lock` grows: at 0.25 three quarters of it remain, at 1 it is
    // multiplied by zero and all phases start alike.
    for (UnisonState& state : osc)
        for (auto& row : state.phase)
            for (Phase& phase : row) phase = kHalfCycle + withinHalfCycle(rng.bipolar() * (1.0f - lock));
}

// A positive `lock` sets new phases at once. Without it a quiet voice gets an even start in the
// next render(), while a loud one runs on untouched and returns early, having no jump to hide.
void VoiceSource::retrigger(float lock, bool loud, Rng& rng) {
    if (lock > 0.0f)
        scatter(lock, rng);
    else if (!loud)
        evenPending = true;
    else
        return;
    declicker.expectJump();
}

void VoiceSource::render(StereoChunk& out, int n, float pitch, const Patch& patch, std::optional<float> strike,
                         Rng& rng) {
    wander(patch, n, rng);
    // Comes after wander(), so the new drift values already count in this chunk.
    const OscSettings settings = oscSettings(patch, pitch, drift);
    if (evenPending) evenStart(osc, settings, patch, pitch, strike, rng);
    evenPending = false;

    out = {};
    addOscillators(out, n, settings, patch);
    declicker.process(out, patch.sampleRate, n);
    sub.add(out, std::min(0.45, 0.5 * settings[0].increment), kSubAmplitude * patch[Param::SubLevel], n);
    addNoise(out, kNoiseAmplitude * patch[Param::NoiseLevel], driftRng, n);
}

// Each drift value is low-passed noise. The 48 of the unison voices take turns, one in each chunk.
void VoiceSource::wander(const Patch& patch, int n, Rng& rng) {
    const auto rate = static_cast<float>(patch.sampleRate);
    // 64 samples at 48000 Hz give 0.002, so a value closes 0.2 % of the gap to its random target.
    // The cap at 1 prevents overshooting.
    const float pull = std::min(1.5f * static_cast<float>(n) / rate, 1.0f);
    for (float& value : drift) value += pull * (driftRng.bipolar() * 1.2f - value);

    if (patch[Param::UnisonDrift] <= 0.0f) return;
    // The quotient picks the oscillator and the remainder the voice, so one oscillator's voices
    // all have their turn before the next one's.
    float& value = osc[driftTurn / kUnisonVoices % kOscillators].drift[driftTurn % kUnisonVoices];
    value += 612.0f / rate * (rng.bipolar() * 13.7f - value);
    ++driftTurn;
}

void VoiceSource::addOscillators(StereoChunk& out, int n, const OscSettings& settings, const Patch& patch) {
    StereoChunk edged; // the saws and pulses
    bool anyEdged = false;
    for (int i = 0; i < kOscillators; ++i) {
        const OscSetting& setting = settings[i];
        if (!setting.sounds) continue;
        const bool hasEdges = setting.form == Form::Saw || setting.form == Form::Pulse;
        anyEdged |= hasEdges;
        StereoChunk& target = hasEdges ? edged : out;
        addStacks(target, n, i, setting, patch);
        if (hasLowCut(i, setting.form)) lowCut.process(target, kLowCutRatio * std::min(0.4f, setting.increment), n);
    }
    // Also runs without any saw or pulse while the lift still rings, or its tail would be cut off.
    if (anyEdged || trebleLift.ringing()) trebleLift.add(edged, out, n);
}

// Separation hands the right side over to a twin of the stack, tuned a little higher and with its pulse mirrored.
void VoiceSource::addStacks(StereoChunk& out, int n, int index, const OscSetting& setting, const Patch& patch) {
    // With `apart` at 0.002, an increment of 0.01 becomes 0.00998 here and 0.01002 for the twin.
    const float apart = kSeparationDetune * setting.separation;
    UnisonTone tone{.stack = patch.stack[index],
                    .form = setting.form,
                    .gainLeft = setting.gain,
                    .gainRight = setting.mainRightGain(),
                    .pulseWidth = modulatedPulseWidth(index, setting, patch),
                    .increment = setting.increment * (1.0f - apart),
                    .detune = setting.detune,
                    .drift = patch[Param::UnisonDrift] * kUnisonDriftDepth,
                    .wave = patch.wave[index]};
    renderUnison(osc[index], tone, out, n);
    if (setting.separation <= 0.0f) return;

    tone.row = 1;
    tone.gainLeft = 0.0f;
    tone.gainRight = setting.twinRightGain();
    // Mirrors the width already modulated above: 0.3 becomes 0.7.
    tone.pulseWidth = 1.0f - tone.pulseWidth;
    tone.increment = setting.increment * (1.0f + apart);
    renderUnison(osc[index], tone, out, n);
}

} // namespace engine
