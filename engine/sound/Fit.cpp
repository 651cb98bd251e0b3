/*
 * Looks up the character of the installed imprint and writes a matching set of Morph parameters,
 * so the imprint has to be in place before the call.
 */
#include "engine/sound/Fit.h"

#include "engine/sound/Instrument.h"

namespace engine {

namespace {

struct Fit {
    MorphMode mode;
    float speed;
    float smoothMs;
    float body;
    float strike;
    float grain;
};

Fit fitFor(MorphCharacter character) {
    switch (character) {
    // Speech lives in its motion: quick bands, and enough dry sound for them to work on.
    case MorphCharacter::Moving: return {MorphMode::Loop, 1, 12, 0.6f, 0.25f, 0.2f};
    case MorphCharacter::Sustained: return {MorphMode::Loop, 0.6f, 45, 1, 0.25f, 0.35f};
    // An imprint without a body gets the same settings as a struck one.
    case MorphCharacter::NoBody:
    case MorphCharacter::Struck: return {MorphMode::Stab, 1, 14, 1, 0.9f, 0.35f};
    }
    // Reached only by a value outside the named characters; it repeats the Struck settings.
    return {MorphMode::Stab, 1, 14, 1, 0.9f, 0.35f};
}

} // namespace

void fitMorph(Instrument& instrument, float amount) {
    const Fit fit = fitFor(characterOf(instrument.imprint.get()));
    instrument.setChoice(Param::MorphMode, fit.mode);
    instrument.setValue(Param::MorphAmount, amount);
    // Speed, tone shift and smoothing go through setReal in their own units, while the 0..1 values
    // go through setValue.
    instrument.setReal(Param::MorphSpeed, fit.speed);
    instrument.setReal(Param::MorphToneShift, 0);
    instrument.setReal(Param::MorphSmooth, fit.smoothMs);
    instrument.setValue(Param::MorphBody, fit.body);
    instrument.setValue(Param::MorphStrike, fit.strike);
    instrument.setValue(Param::MorphGrain, fit.grain);
}

} // namespace engine
