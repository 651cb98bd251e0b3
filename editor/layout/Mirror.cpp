/*
 * Copies the sound's normalised values into one array and answers the editor's questions from that
 * copy. refresh() is the only method here that changes it; until the next call, text, real values
 * and the lit and idle states all describe the same moment.
 */
#include "editor/layout/Mirror.h"

#include "engine/effects/EqStages.h"
#include "engine/params/ParamText.h"
#include "engine/params/ParamValue.h"
#include "engine/synth/SynthControls.h"
#include "platform/WideText.h"

#include <cmath>

namespace editor {

ParamValues valuesOf(const engine::SynthControls& sound) {
    ParamValues values{};
    for (const Param param : engine::kAllParams) values[param] = sound.value(param);
    return values;
}

Param mixOf(engine::Effect effect) {
    // The entries must follow the order of engine::Effect. Only their number is checked at build
    // time, so two swapped entries would compile and answer with the wrong parameter.
    constexpr PerEffect<Param> kMixes{{Param::DistortionMix, Param::PhaserMix, Param::ChorusMix, Param::DelayMix,
                                       Param::ReverbMix, Param::CompMix, Param::Eq}};
    return kMixes[effect];
}

std::wstring Mirror::text(Param param) const {
    return platform::wideText(engine::valueText(param, shown[param]));
}

bool Mirror::refresh(const engine::SynthControls& sound) {
    const ParamValues now = valuesOf(sound);
    // The copy begins at zero, so the first call reports a change unless the sound's values are
    // all zero too.
    if (now == shown) return false;
    shown = now;
    return true;
}

float Mirror::real(Param param) const {
    return engine::toReal(param, shown[param]);
}

engine::ParamArray<float> Mirror::reals() const {
    engine::ParamArray<float> all{};
    for (const Param param : engine::kAllParams) all[param] = real(param);
    return all;
}

int Mirror::rounded(Param param) const {
    // Rounding, not truncation, keeps choice() right when the conversion lands just short: 2.9999
    // must pick option 3, not 2.
    return static_cast<int>(std::lround(real(param)));
}

bool Mirror::fxLit(engine::Effect effect) const {
    // The equalizer has no mix, so it needs its switch on and at least one stage to run; reals()
    // is built only once the switch is found on.
    if (effect == engine::Effect::Equalizer) return isOn(Param::Eq) && engine::hasEqStages(reals());
    return shown[mixOf(effect)] > 0;
}

// Parameters are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
bool Mirror::idle(Param param) const {
    using enum Param;
    // These tests use normalised values, except the delay time, which is compared as a named
    // option. A parameter not listed counts as active, so a new dependent one needs its own case.
    switch (param) {
    case MorphSpeed:
    case MorphToneShift:
    case MorphSmooth:
    case MorphBody:
    case MorphStrike:
    case MorphGrain: return shown[MorphMode] < 0.25f;
    case SequencerKeys:
    case SequencerFitChord: return shown[VoiceMode] < 0.25f;
    case DelayFreeTime: return choice<engine::DelayTime>(DelayTime) != engine::DelayTime::Free;
    case DelayFilterResonance: return shown[DelayFilter] <= 0;
    case Lfo2AmountA: return shown[Lfo2TargetA] <= 0;
    case Lfo2AmountB: return shown[Lfo2TargetB] <= 0;
    case Lfo3AmountA: return shown[Lfo3TargetA] <= 0;
    case Lfo3AmountB: return shown[Lfo3TargetB] <= 0;
    default: return false;
    }
}
#pragma GCC diagnostic pop

} // namespace editor
