/*
 * Turns an instrument that holds a recording into one of six kinds of sound. Each kind has a table
 * of settings and a morph amount, picked by the target's number. The sound is first reset around
 * the recording and the player's settings, then takes the table, a fitted morph and a few
 * adjustments that depend on whether the recording is tonal. Polishing comes after all of these,
 * because it measures the finished sound and corrects what it hears.
 */
#include "engine/generator/Generator.h"
#include "engine/generator/PlayerSettings.h"
#include "engine/params/ParamValue.h"
#include "engine/presets/Presets.h"
#include "engine/sound/Fit.h"
#include "engine/sound/Instrument.h"
#include "engine/text/Text.h"

namespace engine {
namespace {

// Lets a choice stand in the same float column as the plain numbers, while the tables stay
// compile-time constants.
template <class Option> constexpr float option(Option value) {
    return float(value);
}

// What each target changes of the default sound, in real units.

constexpr Override kBass[] = {
    {Param::Osc1Voices, 3},
    {Param::Osc1Detune, 0.1f},
    {Param::Osc1Mix, 0.22f},
    {Param::Osc1Width, 0.2f},
    {Param::Osc1Level, 0.7f},
    {Param::SubLevel, 0.35f},
    {Param::FilterType, option(FilterType::Ladder24Lp)},
    {Param::FilterCutoff, 1500},
    {Param::FilterDrive, 0.3f},
    {Param::FilterEnvelope, 0.22f},
    {Param::FilterDecay, 260},
    {Param::FilterSustain, 0.15f},
    {Param::VelocityToFilter, 0.35f},
    {Param::AmpAttack, 2},
    {Param::AmpDecay, 700},
    {Param::AmpSustain, 0.75f},
    {Param::AmpRelease, 130},
    {Param::VoiceMode, option(VoiceMode::Legato)},
    {Param::Glide, 30},
    {Param::MonoLows, option(Switch::On)},
    {Param::DistortionMix, 0.25f},
    {Param::DistortionDrive, 0.3f},
    {Param::DistortionType, option(DistortionType::Tape)},
};

// A parameter missing from a table keeps its default, since the tables are applied straight after
// the reset. FilterDecay, for instance, is set for the bass and the pluck but not here.
constexpr Override kKeys[] = {
    {Param::Osc1Voices, 5},           {Param::Osc1Detune, 0.16f},
    {Param::Osc1Mix, 0.5f},           {Param::Osc1Level, 0.6f},
    {Param::FilterCutoff, 6500},      {Param::FilterEnvelope, 0.12f},
    {Param::VelocityToFilter, 0.45f}, {Param::AmpAttack, 1},
    {Param::AmpDecay, 1400},          {Param::AmpSustain, 0.45f},
    {Param::AmpRelease, 260},         {Param::HighPass, 90},
    {Param::ChorusMix, 0.3f},         {Param::ChorusType, option(ChorusType::June1)},
    {Param::ReverbMix, 0.16f},        {Param::ReverbDecay, 1.8f},
    {Param::ReverbAir, 0.5f},
};

// With both sustains at or near 0, the decays shape a held note: the filter envelope falls away in
// 160 while the level takes 420.
constexpr Override kPluck[] = {
    {Param::Osc1Voices, 3},        {Param::Osc1Detune, 0.12f},  {Param::Osc1Mix, 0.45f},
    {Param::Osc1Level, 0.55f},     {Param::FilterCutoff, 5000}, {Param::FilterEnvelope, 0.25f},
    {Param::FilterDecay, 160},     {Param::FilterSustain, 0},   {Param::VelocityToFilter, 0.45f},
    {Param::AmpAttack, 0},         {Param::AmpDecay, 420},      {Param::AmpSustain, 0.06f},
    {Param::AmpRelease, 420},      {Param::HighPass, 110},      {Param::DelayMix, 0.18f},
    {Param::DelayFeedback, 0.35f}, {Param::ReverbMix, 0.2f},    {Param::ReverbDecay, 2.2f},
    {Param::ReverbAir, 0.5f},
};

constexpr Override kLead[] = {
    {Param::Osc1Voices, 5},
    {Param::Osc1Detune, 0.2f},
    {Param::Osc1Mix, 0.6f},
    {Param::Osc1Width, 0.5f},
    {Param::FilterCutoff, 9000},
    {Param::FilterEnvelope, 0.05f},
    {Param::VelocityToFilter, 0.35f},
    {Param::AmpAttack, 6},
    {Param::AmpSustain, 0.9f},
    {Param::AmpRelease, 160},
    {Param::VoiceMode, option(VoiceMode::Legato)},
    {Param::Glide, 45},
    {Param::HighPass, 140},
    {Param::DelayMix, 0.2f},
    {Param::ReverbMix, 0.16f},
    {Param::ReverbAir, 0.5f},
};

// The second oscillator doubles the first an octave down at a low level, and a slow LFO keeps the
// cutoff moving while a note is held.
constexpr Override kPad[] = {
    {Param::Osc1Voices, 9},
    {Param::Osc1Detune, 0.3f},
    {Param::Osc1Mix, 0.8f},
    {Param::Osc1Width, 1},
    {Param::Osc2Wave, option(OscWave::Saw)},
    {Param::Osc2Octave, option(Octave::Down1)},
    {Param::Osc2Level, 0.25f},
    {Param::Osc2Voices, 3},
    {Param::Osc2Detune, 0.25f},
    {Param::FilterCutoff, 5500},
    {Param::FilterEnvelope, 0},
    {Param::VelocityToFilter, 0.2f},
    {Param::AmpAttack, 420},
    {Param::AmpDecay, 1200},
    {Param::AmpSustain, 0.9f},
    {Param::AmpRelease, 1100},
    {Param::HighPass, 140},
    {Param::ChorusMix, 0.4f},
    {Param::ChorusType, option(ChorusType::Solana)},
    {Param::ReverbMix, 0.32f},
    {Param::ReverbDecay, 4},
    {Param::ReverbAir, 0.55f},
    {Param::UnisonDrift, 0.35f},
    {Param::Lfo2TargetA, option(LfoTarget::Cutoff)},
    {Param::Lfo2AmountA, 0.2f},
    {Param::Lfo2Rate, 0.12f},
};

// The two LFOs run at 0.07 and 0.05, so their cycles meet again only after seven of the first and
// five of the second, which keeps a long note from repeating soon.
constexpr Override kDrone[] = {
    {Param::Osc1Octave, option(Octave::Down1)},
    {Param::Osc1Voices, 7},
    {Param::Osc1Detune, 0.35f},
    {Param::Osc1Width, 1},
    {Param::Osc2Wave, option(OscWave::Saw)},
    {Param::Osc2Semitones, 7},
    {Param::Osc2Level, 0.3f},
    {Param::Osc2Voices, 3},
    {Param::SubLevel, 0.2f},
    {Param::FilterCutoff, 2400},
    {Param::FilterResonance, 0.25f},
    {Param::FilterEnvelope, 0},
    {Param::AmpAttack, 1600},
    {Param::AmpSustain, 1},
    {Param::AmpRelease, 2800},
    {Param::HighPass, 60},
    {Param::PhaserMix, 0.3f},
    {Param::PhaserRate, 0.07f},
    {Param::ReverbMix, 0.42f},
    {Param::ReverbDecay, 8},
    {Param::ReverbSize, 0.9f},
    {Param::ReverbAir, 0.4f},
    {Param::Lfo2TargetA, option(LfoTarget::MorphTone)},
    {Param::Lfo2AmountA, 0.25f},
    {Param::Lfo2Rate, 0.07f},
    {Param::Lfo3TargetA, option(LfoTarget::Cutoff)},
    {Param::Lfo3AmountA, 0.3f},
    {Param::Lfo3Rate, 0.05f},
};

struct Recipe {
    // A view that owns nothing. It stays valid because the tables it points to last as long as the
    // program.
    std::span<const Override> settings;
    float morphAmount;
};

/// By TurnTarget.
constexpr std::array<Recipe, kRoles.size()> kRecipes{
    {{kBass, 0.6f}, {kKeys, 0.85f}, {kPluck, 0.95f}, {kLead, 0.75f}, {kPad, 0.75f}, {kDrone, 0.85f}}};

/// Everything but the recording, the drawn waves and the player's own settings.
void startAfresh(Instrument& instrument) {
    // Must be taken before the loop below, which overwrites every parameter, the player's own
    // included.
    const PlayerSettings player(instrument);
    for (const Param p : kAllParams) instrument.setValue(p, defaultNorm(p));
    player.restore(instrument);
    // The steps, the effect order and the legacy flag are not reached by the parameter loop, so
    // each is reset by itself.
    for (int k = 0; k < kSteps; ++k) instrument.setStepWord(k, kDefaultStepWord);
    instrument.setFxOrder(kFxDefault);
    instrument.legacyMode = false;
}

// Callers name the fields, and designated initializers must follow the order of declaration, so
// reordering these breaks them.
struct Drift {
    float strike, grain, speed, smoothMs;
};

/// Lets the recording go round slowly under a held note.
void loopRecording(Instrument& instrument, const Drift& drift) {
    instrument.setChoice(Param::MorphMode, MorphMode::Loop);
    instrument.setReal(Param::MorphStrike, drift.strike);
    instrument.setReal(Param::MorphGrain, drift.grain);
    instrument.setReal(Param::MorphSpeed, drift.speed);
    instrument.setReal(Param::MorphSmooth, drift.smoothMs);
}

// Has to run after the recipe, whose values it may replace: a struck bass drops from a sustain of
// 0.75 to 0.4. Where a case sets nothing, the value already there stands.
void suitRecording(Instrument& instrument, TurnTarget target, bool struck) {
    switch (target) {
    case TurnTarget::Bass:
        if (struck) instrument.setReal(Param::AmpSustain, 0.4f);
        break;
    case TurnTarget::Keys: break;
    case TurnTarget::Pluck: instrument.setReal(Param::MorphStrike, struck ? 1.0f : 0.6f); break;
    case TurnTarget::Lead:
        if (struck) instrument.setReal(Param::MorphStrike, 0.45f);
        break;
    case TurnTarget::Pad:
        loopRecording(instrument, {.strike = struck ? 0.3f : 0.08f, .grain = 0.5f, .speed = 0.35f, .smoothMs = 90});
        break;
    case TurnTarget::Drone:
        // Unlike the pad, the drone gets the same loop whether or not the recording is struck.
        loopRecording(instrument, {.strike = 0.1f, .grain = 0.85f, .speed = 0.15f, .smoothMs = 160});
        break;
    }
}

} // namespace

// The target indexes the recipes, the role kinds and the role names alike, so all three must keep
// the order of TurnTarget.
void turnInto(Instrument& instrument, TurnTarget target) {
    constexpr std::size_t kSourceNameBytes = 22;
    // A copy, so the name and body read further down do not depend on what the steps between do to
    // the instrument.
    const Imprint recording = instrument.imprint.get();
    const Recipe& recipe = kRecipes[int(target)];

    startAfresh(instrument);
    for (const auto& [param, value] : recipe.settings) instrument.setReal(param, value);
    fitMorph(instrument, recipe.morphAmount);
    // A recording counts as struck when it has no body or its body is not tonal. The null test
    // comes first, so a missing body is never dereferenced.
    suitRecording(instrument, target, !recording.body || !recording.body->tonal());
    // A setting changed after this would undo the levelling; the name set below does not touch the
    // sound.
    polish(instrument, kRoleKind[int(target)], true);
    instrument.setName(std::string(cutAtCharacter(recording.name, kSourceNameBytes)) + " " + kRoles[int(target)]);
}

} // namespace engine
