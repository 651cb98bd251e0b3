/*
 * Turns a table row and the recipe with the same id into a body model and the cells of its stored
 * frames. The recipe's modes or harmonics go into the body first, then its strike noise; after
 * that one note is rendered and analysed to give the cells. One random generator, seeded from the
 * row's id, runs through the strike and the note, so the order of those calls is part of the
 * result. A recipe that does not fit its row ends in an exception naming the built-in.
 */
#include "tools/make-bodies/Cook.h"

#include "engine/dsp/Math.h"
#include "engine/morph/Analysis.h"
#include "tools/make-bodies/Take.h"

#include <stdexcept>
#include <string>

namespace bodies {

namespace {

using engine::BodyModel;
using engine::decibelsToGain;

[[noreturn]] void refuse(const Row& row, const std::string& reason) {
    throw std::runtime_error(engine::kBuiltInNames[static_cast<int>(row.id)] + (": " + reason));
}

void setModes(const Struck& recipe, const Row& row, BodyModel& body) {
    Modes modes = recipe.modes;
    if (std::ssize(modes) != row.modes) refuse(row, "the recipe has " + std::to_string(modes.size()) + " modes");
    // The comparison is exact, which suits a literal 1 and also modesOf, whose first partial is
    // the root of a number divided by itself. A twin at 0 cents of that mode would make two and be
    // refused.
    if (std::ranges::count(modes, 1.0, &Mode::ratio) != 1) refuse(row, "one mode must be at ratio 1");
    std::ranges::sort(modes, {}, &Mode::ratio);
    for (const Mode& mode : modes) {
        body.ratio[body.modes] = static_cast<float>(mode.ratio);
        body.amp[body.modes] = static_cast<float>(decibelsToGain(mode.db));
        body.decay[body.modes] = static_cast<float>(mode.decay);
        ++body.modes;
    }
    body.normaliseAmps();
}

void setModes(const Sustained& recipe, const Row& row, BodyModel& body) {
    body.tonalShare = 1;
    for (int harmonic = 1; harmonic <= row.modes; ++harmonic) {
        const double db = recipe.tone.dbAt(harmonic * static_cast<double>(row.refPitch)) + recipe.sourceDb(harmonic);
        body.addHarmonic(harmonic, decibelsToGain(db));
    }
    body.normaliseAmps();

    // Level below the fundamental, as a measured envelope is: low notes must not lose theirs.
    for (int band = 0; band < engine::kNumBands; ++band)
        body.band[band] = static_cast<float>(recipe.tone.dbAt(std::max(engine::bandCentre(band), row.refPitch)));
    // Found before the loop starts to change the levels. With the loudest band at -10 dB, one at
    // -25 is stored as -15, and nothing goes below the floor.
    const float loudest = std::ranges::max(body.band);
    for (float& level : body.band) level = std::max(BodyModel::kBandFloorDb, level - loudest);
}

/// A segment is stored at full range, and its loudest layer then sets the level. Above 0 dB the peaks clip,
/// which noise does not mind.
void setLevel(std::span<std::uint8_t> segment, std::span<const Noise> layers) {
    // Layers at -6 and -12 dB give the gain of -6, about 0.5. There must be at least one layer to
    // take the maximum of.
    const double gain = decibelsToGain(std::ranges::max(layers, {}, &Noise::db).db);
    for (std::uint8_t& byte : segment) byte = engine::encodeStrike(engine::strikeValues()[byte] * gain);
}

// Both segments are stored before setLevel rescales their bytes in place. The attack draws from
// the generator first, so a change to its layers alters the late noise too.
void setStrike(std::span<const Noise> attack, std::span<const Noise> late, BodyModel& body, engine::Rng& rng) {
    body.storeAttack(render(attack, BodyModel::kAttackBytes, BodyModel::kStrikeRate, rng));
    body.storeLate(render(late, BodyModel::kLateBytes, BodyModel::kStrikeRate, rng));
    setLevel(std::span(body.strike).first(BodyModel::kAttackBytes), attack);
    setLevel(std::span(body.strike).last(BodyModel::kLateBytes), late);
}

std::vector<std::uint8_t> storedCells(std::vector<float> take, const Row& row) {
    // The analysis stops where a recording has died away. A tick at the very end keeps it listening.
    take.back() = 0.02f * std::ranges::max(take);
    engine::Imprint imprint;
    // Only every second analysed frame is kept: 150 stored frames are numbers 0 to 298, so at
    // least 299 are needed.
    if (!engine::analyse(take, kTakeRate, "", imprint) || imprint.frames < 2 * row.storedFrames - 1)
        refuse(row, "the take is too short");

    std::vector<std::uint8_t> cells;
    for (int frame = 0; frame < row.storedFrames; ++frame)
        std::ranges::copy(imprint.frame(2 * frame), std::back_inserter(cells));
    return cells;
}

template <class Recipe> Cooked cookFrom(const Recipe& recipe, const Row& row) {
    // Adding 1 keeps the first id from giving a seed of zero, and multiplying by an odd number
    // keeps the seeds of different ids apart.
    engine::Rng rng{0x9E3779B9U * (static_cast<unsigned>(row.id) + 1)};
    BodyModel body{.attackLevel = row.attackLevel,
                   .lateLevel = row.lateLevel,
                   .residualPeak = row.residualPeak,
                   .residualDecay = row.residualDecay,
                   .refPitch = row.refPitch};
    setModes(recipe, row, body);
    setStrike(recipe.attack, {&recipe.late, 1}, body, rng);

    // A little longer than needed, so that the last frame's window does not reach the end.
    const double seconds = 2.0 * row.storedFrames / engine::Imprint::kFramesPerSecond + 0.04;
    // A struck note is played at the row's pitch, while a sustained recipe brings its own.
    if constexpr (std::is_same_v<Recipe, Struck>)
        return {body, storedCells(renderTake(recipe, row.refPitch, seconds, rng), row)};
    else
        return {body, storedCells(renderTake(recipe, seconds, rng), row)};
}

} // namespace

// The two kinds of recipe have different types, hence two loops. The first recipe with the row's
// id wins, so a duplicate further on is ignored.
Cooked cook(const Row& row) {
    for (const auto family : {strings, barsAndBells})
        for (const Struck& recipe : family())
            if (recipe.row == row.id) return cookFrom(recipe, row);
    for (const auto family : {bowed, blown, voices, basses, textures})
        for (const Sustained& recipe : family())
            if (recipe.row == row.id) return cookFrom(recipe, row);
    refuse(row, "there is no recipe");
}

} // namespace bodies
