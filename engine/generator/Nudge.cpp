/*
 * Makes small random changes to a sound and leans it towards a character. The two entry points
 * work differently: nudge moves knobs from where they stand, while character sets macros to fresh
 * values around fixed figures. Both draw from the caller's Dice, so the order of calls is part of
 * the result for a given seed. A skipped move takes no draw, which shifts the draws of the moves
 * after it.
 */
#include "engine/generator/Nudge.h"

#include "engine/sound/Instrument.h"
#include "engine/synth/Oscillators.h"

namespace engine {
namespace {

/// All figures are normalised. The order of the moves decides which draw each one gets.
class Nudger {
public:
    Nudger(Instrument& instrument, Dice& dice, float amount) : instrument(instrument), dice(dice), amount(amount) {}

    void filter() {
        move(Param::FilterCutoff, 0.06f, 0.3f, 1);
        move(Param::FilterResonance, 0.08f, 0, 0.6f);
        move(Param::FilterDrive, 0.1f);
        move(Param::FilterEnvelope, 0.06f, 0.3f, 0.85f);
        move(Param::FilterDecay, 0.05f);
        move(Param::FilterSustain, 0.12f);
        move(Param::VelocityToFilter, 0.1f, 0, 0.7f);
    }

    /// A pluck keeps dying away and a click keeps its edge.
    void amplifier() {
        constexpr float kClickMs = 8;
        move(Param::AmpDecay, 0.05f);
        // A sustain this low is what makes the sound die away, so it is left alone and not raised
        // by chance.
        if (instrument.value(Param::AmpSustain) > 0.05f) move(Param::AmpSustain, 0.1f);
        move(Param::AmpRelease, 0.04f, 0, 0.75f);
        if (instrument.real(Param::AmpAttack) > kClickMs) move(Param::AmpAttack, 0.04f);
    }

    void oscillators() {
        for (const OscParams& osc : kOsc) {
            // A level of zero means silent; moving it could bring the oscillator in, since a move
            // may go up from zero.
            if (!inUse(osc.level)) continue;
            move(osc.detune, 0.1f, 0.03f, 0.62f);
            move(osc.mix, 0.12f);
            move(osc.width, 0.15f);
            move(osc.level, 0.1f, 0.12f, 1);
            // Not each oscillator has a pulse width, so the entry is tested before it is used.
            if (osc.pulseWidth) move(*osc.pulseWidth, 0.08f, 0.1f, 0.9f);
            if (inUse(osc.separation)) move(osc.separation, 0.2f);
        }
        if (inUse(Param::SubLevel)) move(Param::SubLevel, 0.12f);
        move(Param::Drift, 0.1f, 0, 0.5f);
    }

    void effects() {
        for (const Param mix :
             {Param::DistortionMix, Param::PhaserMix, Param::ChorusMix, Param::DelayMix, Param::ReverbMix})
            if (inUse(mix)) move(mix, 0.1f, 0.05f, 0.7f);
        move(Param::DistortionDrive, 0.12f);
        move(Param::PhaserRate, 0.08f);
        move(Param::ChorusRate, 0.05f);
        move(Param::ChorusDepth, 0.12f);
        move(Param::DelayFeedback, 0.1f, 0, 0.7f);
        move(Param::ReverbSize, 0.12f);
        move(Param::ReverbDecay, 0.07f);
        move(Param::ReverbDamping, 0.12f);
    }

    void lfo() {
        if (inUse(Param::LfoToFilter)) move(Param::LfoToFilter, 0.08f);
        // The free rate is varied only while the LFO runs free of the tempo.
        if (instrument.choice<LfoSync>(Param::LfoSync) == LfoSync::Free) move(Param::LfoRate, 0.06f);
    }

    void morph() {
        if (instrument.choice<MorphMode>(Param::MorphMode) == MorphMode::Off) return;
        move(Param::MorphAmount, 0.12f, 0.25f, 1);
        move(Param::MorphGrain, 0.15f);
        move(Param::MorphSpeed, 0.08f);
    }

private:
    bool inUse(Param p) const { return instrument.value(p) > 0; }

    /// By up to reach either way. A value outside low..high can only move towards that range.
    void move(Param p, float reach, float low = 0, float high = 1) {
        const float value = instrument.value(p);
        const float moved = value + dice.bipolar() * reach * amount;
        // The bounds stretch to take in the present value. A cutoff at 0.2 with a range of 0.3 to
        // 1 is held within 0.2 to 1: at amount 1 it may rise by up to 0.06 but cannot sink.
        instrument.setValue(p, std::clamp(moved, std::min(value, low), std::max(value, high)));
    }

    Instrument& instrument;
    Dice& dice;
    float amount;
};

struct Lean {
    Character aim;
    Param macro;
    // The centre of a random spread of 0.12 either way: Dark puts ShapeTone between -0.87 and
    // -0.63.
    float base;
};

// One character may have several rows, drawn in table order. Any and Organic have none, so for
// them character changes nothing and takes no draw.
constexpr Lean kLeans[] = {
    {Character::Warm, Param::ShapeTone, -0.35f},    {Character::Warm, Param::ShapeGrit, 0.18f},
    {Character::Warm, Param::ShapeWeight, 0.2f},    {Character::Bright, Param::ShapeTone, 0.4f},
    {Character::Dark, Param::ShapeTone, -0.75f},    {Character::Dark, Param::ShapeSpace, 0.15f},
    {Character::Soft, Param::ShapeAttack, -0.5f},   {Character::Soft, Param::ShapeTone, -0.25f},
    {Character::Soft, Param::ShapeGrit, -0.5f},     {Character::Punchy, Param::ShapeAttack, 0.7f},
    {Character::Punchy, Param::ShapeLength, -0.2f}, {Character::Dirty, Param::ShapeGrit, 0.65f},
    {Character::Huge, Param::ShapeWidth, 0.65f},    {Character::Huge, Param::ShapeWeight, 0.25f},
    {Character::Huge, Param::ShapeSpace, 0.25f},    {Character::Moving, Param::ShapeMotion, 0.7f},
};

/// Gives every thin oscillator that sounds a full, audibly detuned stack.
void thicken(Instrument& instrument) {
    for (const OscParams& osc : kOsc) {
        if (instrument.value(osc.level) <= 0 || instrument.choice(osc.voices) >= 7) continue;
        instrument.setReal(osc.voices, 9);
        // Only values too small to be heard as a stack are raised; a stronger mix or detune stays
        // as it was.
        if (instrument.value(osc.mix) < 0.6f) instrument.setValue(osc.mix, 0.75f);
        if (instrument.value(osc.detune) < 0.2f) instrument.setValue(osc.detune, 0.28f);
    }
}

} // namespace

void nudge(Instrument& instrument, Dice& dice, float amount) {
    Nudger nudger(instrument, dice, amount);
    nudger.filter();
    nudger.amplifier();
    nudger.oscillators();
    nudger.effects();
    nudger.lfo();
    nudger.morph();
}

// Macros that the character has no row for keep their values. Those it has are overwritten, so a
// second call does not add to the first.
void character(Instrument& instrument, Character aim, Dice& dice) {
    for (const Lean& lean : kLeans)
        if (lean.aim == aim) instrument.setReal(lean.macro, lean.base + 0.12f * dice.bipolar());
    if (aim == Character::Huge) thicken(instrument);
}

} // namespace engine
