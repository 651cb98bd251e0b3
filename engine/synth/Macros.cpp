#include "engine/synth/Macros.h"

#include "engine/synth/FilterTypes.h"

#include <algorithm>

namespace engine {
namespace {

/// `share` of the way up to `level`; a value already above it stays.
float toward(float t, float level, float share) {
    return t < level ? t + (level - t) * share : t;
}

/// A negative `amount` takes that share of the value away.
float scaled(float t, float amount) {
    return t * (1 + amount);
}

/// The commonest bend: turned up, a macro draws the value toward `level`; turned down, toward nothing.
float bend(float t, float macro, float level, float up, float down = 1) {
    return macro > 0 ? toward(t, level, up * macro) : scaled(t, down * macro);
}

/// For the parameters that a macro only takes away.
float cutOnly(float t, float macro) {
    return scaled(t, std::min(macro, 0.0f));
}

/// Times lie on an exponential curve, so adding to the value multiplies the time.
float stretch(float t, float length, float up, float down, float ceiling = 1) {
    return length > 0 ? std::max(t, std::min(ceiling, t + up * length)) : scaled(t, down * length);
}

float shapeCutoff(float t, float tone, FilterType type) {
    const CutoffShape shape = traitsOf(type).shape;
    if (shape == CutoffShape::Kept) return t;
    const float slope = shape == CutoffShape::Band ? 0.08f : tone >= 0 ? 0.13f : 0.2f;
    return std::clamp(t + slope * tone, 0.1f, 1.0f);
}

float shapeReverbDecay(float t, const Macros& m) {
    return std::clamp(t + (m.length > 0 ? 0.1f : 0.22f) * m.length + 0.06f * std::max(m.space, 0.0f), 0.0f, 1.0f);
}

} // namespace

// Parameters are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
float shapeKnob(Param param, float t, const Macros& m, FilterType filterType) {
    switch (param) {
    case Param::FilterCutoff: return shapeCutoff(t, m.tone, filterType);

    case Param::SubLevel: return bend(t, m.weight, 0.45f, 0.7f);
    case Param::HighPass: return m.weight > 0 ? scaled(t, -0.8f * m.weight) : toward(t, 0.654f, -m.weight);

    case Param::FilterAttack:
    case Param::AmpAttack: return m.attack > 0 ? scaled(t, -m.attack) : toward(t, 0.513f, -m.attack);
    case Param::FilterEnvelope: return m.attack > 0 && t >= 0.5f ? std::min(1.0f, t + 0.05f * m.attack) : t;
    case Param::UnisonPhaseLock: return bend(t, m.attack, 1, 0.8f, 0);
    case Param::MorphStrike: return bend(t, m.attack, 1, 0.5f, 0.7f);

    case Param::FilterDecay: return stretch(t, m.length, 0.1f, 0.28f);
    case Param::AmpDecay: return stretch(t, m.length, 0.12f, 0.33f);
    case Param::FilterRelease:
    case Param::AmpRelease: return stretch(t, m.length, 0.16f, 0.42f, 0.82f);
    case Param::AmpSustain: return bend(t, m.length, 1, 0.5f, 0.9f);
    case Param::SequencerGate: return bend(t, m.length, 1, 1, 0.6f);

    case Param::Osc1Width:
    case Param::Osc2Width:
    case Param::Osc3Width: return bend(t, m.width, 1, 1);
    case Param::Osc1Separation:
    case Param::Osc2Separation:
    case Param::Osc3Separation: return bend(t, m.width, 0.7f, 0.7f);

    case Param::Drift:
    case Param::PhaserMix: return cutOnly(t, m.motion);
    case Param::UnisonDrift: return bend(t, m.motion, 0.6f, 1);
    case Param::LfoToPitch:
    case Param::LfoToFilter:
    case Param::LfoToPulseWidth: return std::min(1.0f, scaled(t, m.motion > 0 ? 0.5f * m.motion : m.motion));
    case Param::Lfo2AmountA:
    case Param::Lfo2AmountB:
    case Param::Lfo3AmountA:
    case Param::Lfo3AmountB: return m.motion < 0 ? scaled(t - 0.5f, m.motion) + 0.5f : t;
    case Param::ChorusMix: return m.motion > 0 ? toward(t, 0.35f, 0.7f * m.motion) : cutOnly(t, 0.4f * m.space);

    case Param::NoiseLevel: return cutOnly(t, m.grit);
    case Param::FilterDrive: return bend(t, m.grit, 1, 0.35f);
    case Param::DistortionDrive: return bend(t, m.grit, 1, 0.25f, 0.4f);
    case Param::DistortionMix: return bend(t, m.grit, 0.8f, 1);

    case Param::DelayMix: return bend(t, m.space, 0.26f, 0.7f);
    case Param::ReverbMix: return bend(t, m.space, 0.5f, 1);
    case Param::ReverbAir: return bend(t, m.space, 0.7f, 1, 0);
    case Param::ReverbDecay: return shapeReverbDecay(t, m);

    default: return t;
    }
}
#pragma GCC diagnostic pop

} // namespace engine
