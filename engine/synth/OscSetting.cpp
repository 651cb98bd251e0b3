/*
 * Works out from the knobs what each oscillator plays for one note and one chunk. `oscSettings`
 * finds the parameters of each oscillator through `kOsc`, sums the tuning in cents before
 * converting it to cycles per sample, and sends detune through the curves here. It keeps nothing
 * between calls; the drift values come from the caller.
 */
#include "engine/synth/OscSetting.h"

#include "engine/dsp/Math.h"
#include "engine/synth/Oscillators.h"

namespace engine {
namespace {

struct Waveform {
    Form form;
    float gain;
};

// By option of the Wave parameter.
constexpr auto kSuperWaves =
    std::to_array<Waveform>({{Form::Saw, 1.0f}, {Form::Pulse, 0.8f}, {Form::Triangle, 1.2f}, {Form::Drawn, 1.0f}});
constexpr auto kPlainWaves = std::to_array<Waveform>(
    {{Form::Saw, 1.0f}, {Form::Pulse, 1.0f}, {Form::Triangle, 1.3f}, {Form::Sine, 1.2f}, {Form::Drawn, 1.0f}});
// The option's number is the index into these tables, so an option without a row has to stop the
// build.
static_assert(kSuperWaves.size() == kOptionCount<SuperWave> && kPlainWaves.size() == kOptionCount<OscWave>);

struct DriftRoute {
    int source;
    float cents; ///< at full Drift
};

// Oscillator 3 leans against oscillator 1; oscillator 2 goes its own way.
constexpr std::array<DriftRoute, kOscillators> kDriftRoutes{{{0, 8.0f}, {1, 12.0f}, {0, -10.0f}}};

float valueOr(const Patch& patch, std::optional<Param> param, float missing) {
    return param ? patch[*param] : missing;
}

// Gentle at first and steep at the top, so that most of the knob's travel is musical.
float detuneCurve(float knob) {
    // The factors add up to 1, so 0 and 1 stay where they are; half the knob gives about 0.16.
    return 0.12f * knob + 0.25f * square(knob) + 0.63f * square(square(knob));
}

// Low notes get less detune, and notes above middle C a little more.
float bassFocus(float amount, float pitch) {
    // At amount 1, a note two octaves below middle C (3600 cents) gets 2^-1, half the detune. The
    // limits are a quarter and about 1.32.
    return amount > 0.0f ? std::exp2(amount * std::clamp((pitch - 6000.0f) / 2400.0f, -2.0f, 0.4f)) : 1.0f;
}

} // namespace

float OscSetting::mainRightGain() const {
    // Together with `twinRightGain` this makes a quarter circle: at separation 0.5 both stand at
    // about 0.71 of the gain, and the summed squares stay the same.
    return separation > 0.0f ? gain * std::cos(separation * kPiF / 2.0f) : gain;
}

float OscSetting::twinRightGain() const {
    return gain * std::sin(separation * kPiF / 2.0f);
}

OscSettings oscSettings(const Patch& patch, float pitch, const std::array<float, 2>& drift) {
    const float focus = bassFocus(patch[Param::UnisonBassFocus], pitch);
    OscSettings settings;
    for (int osc = 0; osc < kOscillators; ++osc) {
        const OscParams& params = kOsc[osc];
        OscSetting& setting = settings[osc];
        setting.sounds = patch[params.level] > 0.0f;
        if (!setting.sounds && osc != 0) continue;

        // The distance from Normal counts as octaves, so the options must stay in order, one
        // octave apart.
        const int octaves = patch.choice(params.octave) - static_cast<int>(Octave::Normal);
        setting.semitones = 12 * octaves + roundToInt(valueOr(patch, params.semitones, 0.0f));
        const float wander = drift[kDriftRoutes[osc].source] * patch[Param::Drift] * kDriftRoutes[osc].cents;
        const float cents = pitch + patch.oscPitch[osc] + 100.0f * static_cast<float>(setting.semitones) +
                            valueOr(patch, params.fine, 0.0f) + wander;
        setting.increment = centsToHertz(cents) / static_cast<float>(patch.sampleRate);

        const int wave = patch.choice(params.wave);
        const auto [form, gain] = osc == 0 ? kSuperWaves[wave] : kPlainWaves[wave];
        setting.form = form;
        setting.gain = patch.isOn(params.invert) ? -gain : gain;
        setting.pulseWidth = valueOr(patch, params.pulseWidth, 50.0f) / 100.0f;
        setting.detune = detuneCurve(patch[params.detune]) * focus;
        setting.separation = patch[params.separation];
    }
    return settings;
}

} // namespace engine
