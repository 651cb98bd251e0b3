/*
 * Guesses a sound's role, first from its name, then from voice mode, sub level, cutoff, attack and
 * sustain, in that order.
 */
#include "engine/generator/GuessRole.h"

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"

namespace engine {
namespace {

constexpr float kAudibleLevel = 0.15f;
constexpr float kDarkCutoffHz = 1200;
constexpr float kSlowAttackMs = 120;

} // namespace

Category guessRole(const Instrument& instrument) {
    // Row 0 counts as no match, so such a name falls through to the tests below.
    if (const int row = presetNamed(instrument.name()); row != 0)
        return kPresets[static_cast<std::size_t>(row)].category;

    if (instrument.choice<VoiceMode>(Param::VoiceMode) != VoiceMode::Poly) {
        const bool low =
            instrument.value(Param::SubLevel) > kAudibleLevel || instrument.real(Param::FilterCutoff) < kDarkCutoffHz;
        return low ? Category::Bass : Category::Lead;
    }
    // Tested before the sustain, so a slow sound that dies away is still a Pad.
    if (instrument.real(Param::AmpAttack) > kSlowAttackMs) return Category::Pad;
    return instrument.value(Param::AmpSustain) < kAudibleLevel ? Category::Plucks : Category::Synth;
}

} // namespace engine
