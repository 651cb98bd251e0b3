/*
 * Checks the built-in bodies and imprints as data and as sound, and the code that derives a body
 * or settings from an imprint. The table tests walk every row and compare the unpacked imprint
 * with its packed text, its recipe and the character expected of it. Others play bodies through a
 * BodyRig and measure decay, harmonics or likeness. The last ones use small synthetic maps from
 * imprintOf, whose cell values are chosen so that the expected decibels can be worked out by hand.
 */
#include "engine/morph/Bodies.h"
#include "engine/morph/Packed.h"
#include "engine/sound/Fit.h"
#include "engine/sound/Instrument.h"
#include "tests/engine/morph/MorphRig.h"
#include "tools/make-bodies/Tables.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

using namespace engine;
using namespace test;
using enum BuiltIn;

constexpr double kRate = BodyRig::kRate;

// The sum of squared mode amplitudes, which built-in bodies and those made from a map both keep at
// 1.
double energyOf(const BodyModel& body) {
    return std::inner_product(body.amp.begin(), body.amp.end(), body.amp.begin(), 0.0);
}

TEST(BuiltIns, EveryRowIsWholeCalibratedAndOfItsKind) {
    // The held sounds whose spectrum moves. A new built-in of that kind has to be added here, or
    // the character check below fails for it.
    const std::set talkers{Growl, HandWah, NeuroGrind, TalkingBass, VowelWalk};
    for (int row = 0; row < kNumBuiltIns; ++row) {
        const Imprint imprint = builtInImprint(row);
        const BodyModel& body = *imprint.body;
        const auto id = static_cast<BuiltIn>(row);
        SCOPED_TRACE(imprint.name);
        EXPECT_EQ(builtInNamed(imprint.name), row);
        // Every other frame is stored and the ones between are interpolated, so 10 stored frames
        // unpack to 19.
        EXPECT_EQ(imprint.frames, 2 * bodies::kRows[row].storedFrames - 1);
        EXPECT_EQ(std::ssize(kBuiltIns[row].frameText), kBuiltIns[row].storedFrames * kNumBands);
        EXPECT_EQ(kPacked[row].strikeText.size(), 17920U);
        EXPECT_EQ(body.modes, bodies::kRows[row].modes);
        EXPECT_NEAR(energyOf(body), 1, 1e-5);
        EXPECT_EQ(std::ranges::count(body.ratio, 1.0f), 1);
        EXPECT_TRUE(body.strikeGain > 0.1 && body.strikeGain < 10) << body.strikeGain;
        EXPECT_TRUE(body.resonatorGain > 0.2 && body.resonatorGain < 5) << body.resonatorGain;

        // Relies on the order of the enum: the struck bodies lie between TempleGong and
        // UprightBass, with HandSiren the one exception. Moving a row across either end changes
        // what is expected of it.
        const bool struck = (id >= TempleGong && id <= UprightBass) && id != HandSiren;
        const auto held = talkers.contains(id) ? MorphCharacter::Moving : MorphCharacter::Sustained;
        EXPECT_EQ(characterOf(imprint), struck ? MorphCharacter::Struck : held);
        // Only bodies that are not struck carry a band envelope; a struck one leaves it at its
        // default.
        EXPECT_EQ(body.band == BandLevels{}, struck);

        ImprintSlot slot;
        slot.set(imprint);
        // frameLevel counts in doublings, hence the factor. A struck imprint must have died down
        // by its last frame, while a held one must still be near full level.
        const float lastFrameDb = slot.acquire().frameLevel.back() * kDbPerDoubling;
        EXPECT_TRUE(struck ? lastFrameDb < -8 : lastFrameDb > -3) << lastFrameDb;
    }
}

TEST(BuiltIns, StruckBodiesDieAwayUnderAHeldKey) {
    for (int row = 0; row < kNumBuiltIns; ++row) {
        // Tonal bodies sound as long as the voice does, so dying away is asked only of the others.
        if (builtInBody(row)->tonal()) continue;
        BodyRig rig(*builtInBody(row));
        rig.controls.grainAmount = 0.35f;
        rig.controls.level = 1;
        const Signal sound = rig.ring(4);
        // Compares the first 0.3 seconds with the last 0.3 of four.
        const double fall = decibels(rms(between(sound, 0, 0.3, kRate)) / rms(between(sound, 3.7, 4, kRate)));
        EXPECT_GT(fall, 20) << kBuiltInNames[row];
    }
}

TEST(BuiltIns, TheClarinetPlaysOddHarmonics) {
    BodyRig rig(*builtInImprint(Clarinet).body);
    rig.controls = {.pitch = 220, .rate = kRate};
    // A saw has every harmonic, so weak even ones must come from the body. Each has to lie more
    // than 8 dB under the weaker of its two neighbours.
    const Signal sound = rig.drive(saw(220, 0.4, kRate));
    const auto level = [&](int harmonic) { return decibels(amplitudeAt(sound, 220 * harmonic, kRate)); };
    for (const int even : {2, 4, 6, 8}) EXPECT_LT(level(even) + 8, std::min(level(even - 1), level(even + 1))) << even;
}

/// How a body sounds on one key: its level in each half semitone, in dB above a floor 40 dB under the whole.
std::vector<double> soundOf(const BodyModel& body, Samples voice) {
    BodyRig rig(body);
    // A tonal body is heard through the voice, a struck one through its strike, so each is
    // compared the way it is meant to sound.
    rig.controls = {.pitch = 220, .rate = kRate, .strikeAmount = body.tonal() ? 0.0f : 1.0f};
    const test::Spectrum spectrum(rig.drive(voice), kRate);
    const double whole = spectrum.power(20, 20000);
    std::vector<double> levels;
    // With 24 steps an octave, this runs from 55 Hz, two octaves below the key, to about 8.6 kHz.
    for (int step = -48; step < 128; ++step) {
        const double power = spectrum.power(220 * std::exp2((step - 0.5) / 24), 220 * std::exp2((step + 0.5) / 24));
        // The 1 inside the logarithm is the floor: an empty step gives 0 dB and one holding all
        // the power gives 40, so differences between near-silent steps hardly count.
        levels.push_back(10 * std::log10(1 + 1e4 * power / whole));
    }
    return levels;
}

TEST(BuiltIns, NoTwoAreNearlyAlike) {
    const Signal voice = saw(220, 0.25, kRate);
    std::vector<Imprint> imprints;
    std::vector<std::vector<double>> sounds;
    for (int row = 0; row < kNumBuiltIns; ++row) {
        const Imprint& imprint = imprints.emplace_back(builtInImprint(row));
        const std::vector<double>& sound = sounds.emplace_back(soundOf(*imprint.body, voice));
        for (int earlier = 0; earlier < row; ++earlier) {
            const Imprint& other = imprints[earlier];
            // Imprints differ in length, so only the frames both have are compared.
            const std::size_t cells = std::min(imprint.cells.size(), other.cells.size());
            double cellsApart = 0;
            for (std::size_t i = 0; i < cells; ++i)
                cellsApart += std::abs(cellDb(imprint.cells[i]) - cellDb(other.cells[i])) / double(cells);
            double soundsApart = 0;
            // The largest difference counts here, not the mean as for the cells: one half semitone
            // that differs by more than 5 dB is enough to tell two bodies apart.
            for (std::size_t i = 0; i < sound.size(); ++i)
                soundsApart = std::max(soundsApart, std::abs(sound[i] - sounds[earlier][i]));

            EXPECT_GT(cellsApart, 1.5) << imprint.name << " and " << other.name;
            EXPECT_GT(soundsApart, 5) << imprint.name << " and " << other.name;
        }
    }
}

TEST(BuiltIns, StrikeSamplesHoldNoPitch) {
    for (int row = 0; row < kNumBuiltIns; ++row) {
        Signal late;
        for (const std::uint8_t byte : std::span(builtInBody(row)->strike).last(BodyModel::kLateBytes))
            late.push_back(strikeValues()[byte]);
        // A tone would still resemble itself 20 ms and more later.
        double likeness = 0;
        // The last lag is 695, so the late part must hold at least 7695 samples.
        for (std::size_t lag = 440; lag < 700; lag += 5)
            likeness = std::max(likeness, correlation(Samples(late).first(7000), Samples(late).subspan(lag, 7000)));
        EXPECT_LT(likeness, 0.3) << kBuiltInNames[row];
    }
}

TEST(BuiltIns, UnpackToWhatTheirRecipesGive) {
    for (const BuiltIn id : {Marimba, WoodBars, FallingBrass}) {
        const bodies::Cooked cooked = bodies::cook(bodies::kRows[static_cast<int>(id)]);
        const Imprint imprint = builtInImprint(id);
        SCOPED_TRACE(imprint.name);
        EXPECT_EQ(imprint.body->strike, cooked.body.strike);
        EXPECT_EQ(imprint.body->amp, cooked.body.amp);
        EXPECT_EQ(imprint.body->decay, cooked.body.decay);
        EXPECT_EQ(imprint.body->band, cooked.body.band);
        // Stored frames may be one step off the recipe. Those between must be the exact integer
        // mean of their unpacked neighbours, so 100 and 103 give 101. The frame count is odd,
        // which keeps frame + 1 in range.
        for (int frame = 0; frame < imprint.frames; ++frame) {
            for (int band = 0; band < kNumBands; ++band) {
                const auto cell = [&](int at) { return imprint.frame(at)[band]; };
                if (frame % 2 == 0)
                    ASSERT_NEAR(cell(frame), cooked.cells[frame / 2 * kNumBands + band], 1);
                else
                    ASSERT_EQ(cell(frame), (cell(frame - 1) + cell(frame + 1)) / 2);
            }
        }
    }
    const BodyModel& marimba = *builtInImprint(Marimba).body;
    EXPECT_EQ(marimba.ratio[1], 4.016f);
    EXPECT_NEAR(marimba.amp[1], 0.1014, 1e-4);
}

TEST(BuiltIns, ABodyIsKnownByIdentityAndAnImprintByName) {
    EXPECT_EQ(builtInBodyIndex(builtInBody(15).get()), 15);
    // An equal copy is still a stranger, because the lookup goes by address.
    const BodyModel copy = *builtInBody(15);
    EXPECT_EQ(builtInBodyIndex(&copy), -1);
    EXPECT_EQ(builtInBodyIndex(nullptr), -1);
    EXPECT_EQ(builtInBody(-1), nullptr);
    EXPECT_EQ(builtInBody(kNumBuiltIns), nullptr);

    Imprint named;
    named.setName("Grand Piano");
    // The name alone decides: the map is blank, yet the shared built-in body itself comes back.
    EXPECT_EQ(bodyFromMap(named), builtInBody(15));
}

TEST(BodyFromMap, IsASawThroughTheImprintsAverageSpectrum) {
    // Bands 14 and 15 lie on either side of the eighth harmonic of 220 Hz.
    const auto body = bodyFromMap(imprintOf(3, [](int, int band) { return band == 14 || band == 15 ? 240 : 192; }));
    EXPECT_EQ(body->modes, 24);
    EXPECT_TRUE(body->tonal());
    EXPECT_NEAR(energyOf(*body), 1, 1e-5);
    EXPECT_NEAR(body->amp[2] / body->amp[0], 1.0 / 3, 1e-4);
    // A saw's eighth harmonic has 1/8 of the first one's amplitude; multiplying by 8 leaves just
    // the 12 dB from the map.
    EXPECT_NEAR(decibels(8 * body->amp[7] / body->amp[0]), 12, 0.01);
    EXPECT_NEAR(body->decay[1], 0.2404, 1e-4);
    EXPECT_NEAR(body->band[14] - body->band[13], 12 - 3 / kBandsPerOctave, 0.01);
    EXPECT_NE(body->strikeGain, 1);

    // Two frames are too few and a silent map has no spectrum to follow; both give a body without
    // modes.
    EXPECT_EQ(bodyFromMap(imprintOf(2, [](int, int) { return 192; }))->modes, 0);
    EXPECT_EQ(bodyFromMap(imprintOf(9, [](int, int) { return 0; }))->modes, 0);
}

TEST(Movement, IsMeasuredOnLoudFrames80MsApart) {
    // Each frame is 2 steps, or 0.5 dB, below the one before. Frames 8 apart thus differ by 4 dB,
    // and a map of 8 frames has no such pair. Starting at 190 gives the same slope but no
    // movement, so loudness is judged by the cell value itself.
    const auto falling = [](int frames, int top) { return imprintOf(frames, [=](int f, int) { return top - 2 * f; }); };
    EXPECT_FLOAT_EQ(movementDb(falling(30, 200)), 4);
    EXPECT_EQ(movementDb(falling(8, 200)), 0);
    EXPECT_EQ(movementDb(falling(30, 190)), 0);
    EXPECT_EQ(characterOf(falling(30, 200)), MorphCharacter::NoBody);
}

TEST(FitMorph, SuitsTheSettingsToTheSource) {
    struct Case {
        BuiltIn source;
        float amount;
        std::array<float, 8> values;
    };
    // Gives the order of the values in each case. They are normalised, so the amounts 1.7 and -0.2
    // end up as 1 and 0.
    constexpr std::array kSet{Param::MorphMode,   Param::MorphAmount, Param::MorphSpeed,  Param::MorphToneShift,
                              Param::MorphSmooth, Param::MorphBody,   Param::MorphStrike, Param::MorphGrain};
    const auto instrument = std::make_unique<Instrument>();
    for (const Case& c : {Case{GrandPiano, 1.7f, {0.5f, 1, 0.6241964f, 0.5f, 0.4404695f, 1, 0.9f, 0.35f}},
                          Case{Flute, 0.7f, {1, 0.7f, 0.4857192f, 0.5f, 0.6353476f, 1, 0.25f, 0.35f}},
                          Case{Growl, -0.2f, {1, 0, 0.6241964f, 0.5f, 0.4147411f, 0.6f, 0.25f, 0.2f}}}) {
        instrument->imprint.set(builtInImprint(c.source));
        // Moved away from 0.5 first, to show that fitting puts the tone shift back.
        instrument->setValue(Param::MorphToneShift, 1);
        fitMorph(*instrument, c.amount);
        for (std::size_t i = 0; i < kSet.size(); ++i) EXPECT_NEAR(instrument->value(kSet[i]), c.values[i], 1e-6) << i;
    }
}

} // namespace
