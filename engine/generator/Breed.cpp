// New sound and Vary: both make a few candidates, listen to each, and keep the one with the least trouble.

#include "engine/generator/Groups.h"
#include "engine/generator/Nudge.h"
#include "engine/generator/PlayerSettings.h"
#include "engine/morph/Bodies.h"
#include "engine/presets/Presets.h"
#include "engine/sound/Fit.h"
#include "engine/sound/Instrument.h"

namespace engine {
namespace {

constexpr std::array kFirstWords{"Velvet", "Rusty",    "Silver",  "Frozen", "Amber",   "Quiet",    "Electric", "Broken",
                                 "Golden", "Northern", "Paper",   "Hollow", "Crystal", "Midnight", "Solar",    "Copper",
                                 "Misty",  "Neon",     "Distant", "Iron",   "Coral",   "Slow",     "Wild",     "Polar",
                                 "Dusty",  "Bright",   "Secret",  "Marble", "Autumn",  "Liquid"};
constexpr std::array kSecondWords{
    "Harbour", "Engine", "Signal",  "Garden",  "Mirror",  "Circuit", "River",    "Lantern", "Tower",  "Orbit",
    "Forest",  "Parade", "Window",  "Current", "Comet",   "Factory", "Island",   "Letter",  "Meadow", "Rapids",
    "Arcade",  "Canyon", "Station", "Feather", "Voltage", "Horizon", "Carousel", "Machine", "Tide",   "Beacon"};

// The first word is drawn in a statement of its own because the operands of + have no fixed order
// of evaluation; a given seed thus keeps giving the same name.
void christen(Instrument& instrument, Dice& dice) {
    const std::string first = dice.oneOf(kFirstWords);
    instrument.setName(first + " " + dice.oneOf(kSecondWords));
}

/// Has candidates made, each answering its score, until one is good or the tries run out; leaves the best loaded.
template <class MakeCandidate> void keepBestOf(int tries, Instrument& instrument, MakeCandidate makeCandidate) {
    constexpr float kGood = 0.5f;
    float bestScore = 1e9f;
    std::vector<std::uint8_t> best;
    // Lower scores are better. Scores of 2.1, 0.9 and 0.3 end the search at the third candidate,
    // as 0.3 is below kGood. The tries must be at least 1, or there is nothing saved to load.
    for (int i = 0; i < tries && bestScore >= kGood; ++i) {
        const float score = makeCandidate();
        if (score >= bestScore) continue;
        bestScore = score;
        best = instrument.save();
    }
    // The instrument still holds the last candidate made, which need not be the best one.
    instrument.load(best);
}

// Prefers presets of the role that match on being sequenced, and falls back to the whole role when
// none do. Row 0 is never a parent, and the result is empty when no other row has the role.
std::vector<int> parentsFor(Category role, bool sequence) {
    std::vector<int> ofRole, ofKind;
    for (int row = 1; row < presetCount(); ++row) {
        if (kPresets[row].category != role) continue;
        ofRole.push_back(row);
        if (kPresets[row].sequenced == sequence) ofKind.push_back(row);
    }
    return ofKind.empty() ? ofRole : ofKind;
}

// Only parameters of the given part are taken over. The effect order and the wave are not among
// the parameters, so they are copied separately with the part they belong to.
void inherit(Instrument& instrument, int parent, Part part) {
    applyPreset(parent, [&](Param p, float value) {
        if (partOf(p) == part) instrument.setValue(p, value);
    });
    const Preset& preset = kPresets[parent];
    if (part == Part::Effects) instrument.setFxOrder(orderFromLetters(preset.letters));
    if (part == Part::Oscillators) instrument.loadPresetWave(preset.wave);
}

/// One parent gives the whole sound, and three more may each give some groups of it.
void cross(Instrument& instrument, const std::vector<int>& parents, bool sequence, Dice& dice) {
    // The four draws are independent, so the same parent may come up more than once.
    const int main = dice.oneOf(parents);
    const int ofOscillators = dice.oneOf(parents);
    const int ofEffects = dice.oneOf(parents);
    const int ofModulation = dice.oneOf(parents);

    instrument.loadPreset(main);
    if (dice.unit() < 0.65f) inherit(instrument, ofOscillators, Part::Oscillators);
    if (dice.unit() < 0.6f) inherit(instrument, ofEffects, Part::Effects);
    if (dice.unit() < 0.4f) inherit(instrument, ofModulation, Part::Modulation);
    // The die is rolled before sequence is tested, so the number of draws is the same either way.
    // The amplifier comes from the parent of the oscillators, whether or not those were inherited.
    if (dice.unit() < 0.25f && !sequence) inherit(instrument, ofOscillators, Part::Amplifier);
}

void addRecording(Instrument& instrument, Dice& dice) {
    instrument.imprint.set(builtInImprint(dice.index(kNumBuiltIns)));
    fitMorph(instrument, dice.unit() * 0.5f + 0.45f);
}

/// A bright sound must have some edge, and a warm or dark one little.
float outOfCharacter(const Heard& heard, Character aim) {
    // The miss counts directly as score: for a bright aim an edge of -24 adds 6, and -18 or more
    // adds nothing; for a warm or dark aim -10 adds 6, and -16 or less adds nothing.
    const float edge = heard.band[kEdgeBand];
    if (aim == Character::Bright) return std::max(0.0f, -18 - edge);
    if (aim == Character::Warm || aim == Character::Dark) return std::max(0.0f, edge + 16);
    return 0;
}

} // namespace

void breed(Instrument& instrument, Category role, bool sequence, Character aim, std::uint32_t seed) {
    const std::vector<int> parents = parentsFor(role, sequence);
    if (parents.empty()) return;
    Dice dice(seed);
    // Taken before the first candidate overwrites the instrument, and put back after polish, so
    // that neither can change what the player had set.
    const PlayerSettings player(instrument);

    // All tries draw from the same dice, so each continues the sequence and the seed alone settles
    // the draws. Listening comes last, when the candidate has had all its changes.
    keepBestOf(5, instrument, [&] {
        cross(instrument, parents, sequence, dice);
        if (aim == Character::Organic) addRecording(instrument, dice);
        nudge(instrument, dice, 1);
        character(instrument, aim, dice);
        const Heard heard = listen(instrument, role);
        return trouble(instrument, heard, role) + outOfCharacter(heard, aim);
    });
    polish(instrument, role, true);
    player.restore(instrument);
    christen(instrument, dice);
}

void vary(Instrument& instrument, Category role, std::uint32_t seed) {
    Dice dice(seed);
    const auto original = instrument.save();
    keepBestOf(3, instrument, [&] {
        // Every try starts from the original again, so the nudges do not add up. The original
        // itself is not scored: the best variation is kept even if it has more trouble than the
        // sound it came from.
        instrument.load(original);
        nudge(instrument, dice, 1.5f);
        return trouble(instrument, listen(instrument, role), role);
    });
    polish(instrument, role, false);
}

} // namespace engine
