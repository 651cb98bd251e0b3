/*
 * Checks how sounds are measured, scored, levelled and bred, mostly on a default Instrument. The
 * first tests feed test signals or hand-made Heard values to measure, weightedLoudness and
 * trouble, so their figures can be worked out beforehand. The later ones let polish, nudge,
 * character, breed, vary or turnInto change an Instrument in place, then read its parameters back
 * or listen to it again. Randomness comes in through fixed seeds, so a failure repeats. Because
 * the sound is changed in place, a value to compare against has to be read before the call that
 * alters it.
 */
#include "engine/generator/Groups.h"
#include "engine/generator/Nudge.h"
#include "engine/morph/Bodies.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "tests/support/Meters.h"
#include "tests/support/Sanitized.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// Tests compare against defaultNorm afterwards, so they rely on a new Instrument starting with its
// parameters at their defaults.
std::unique_ptr<Instrument> fresh() {
    return std::make_unique<Instrument>();
}

/// At the role's loudness, or as near as the peak limit and the volume knob allow.
void expectLevelled(Instrument& sound, Category role, double within) {
    // The floor of -35 holds even for a sound whose volume knob has run out of travel; without it
    // a near-silent sound at 12 would pass, as the gain check below is skipped there.
    const Heard heard = listen(sound, role);
    EXPECT_GT(heard.loudness, -35) << sound.name();
    if (sound.real(Param::MasterVolume) < 12) {
        EXPECT_NEAR(levellingGain(heard, role), 0, within) << sound.name();
    }
}

// The tone has half of full scale yet reads 0 dB in band 4, so band levels are relative to the
// sound. That band's frequency, 720 * sqrt(2) or about 1018 Hz, is the geometric middle of 720 and
// 1440 Hz. Equal sides leave no difference signal, hence a width below -100 dB, while a tone in
// one side alone has as much difference as sum, hence 0 dB. Silence reads a finite -120 rather
// than minus infinity.
TEST(Measure, ASineHasItsKnownLoudnessAndBand) {
    const test::Signal tone = test::sine(1000, 0.5, 1, kListenRate), silence(tone.size());
    const Heard heard = measure(tone, tone);
    EXPECT_NEAR(heard.loudness, -7.57, 0.01);
    EXPECT_NEAR(heard.band[4], 0, 0.01);
    EXPECT_LT(heard.band[3], -60);
    EXPECT_NEAR(heard.bandFreq[4], 720 * std::sqrt(2), 0.1);
    EXPECT_NEAR(heard.peak, 0.5, 1e-6);
    EXPECT_LT(heard.width(), -100);
    EXPECT_NEAR(measure(tone, silence).width(), 0, 0.01);
    EXPECT_NEAR(measure(silence, silence).loudness, -120, 0.01);
}

TEST(WeightedLoudness, ReadsTheBroadcastFiguresAtAnyRate) {
    // The filters published for 48 kHz, to the precision they were published with.
    const KWeighting k(48000);
    // Both lists run b0, b1, b2, a1, a2. The leading a0 of 1 is left out, which is why the loop
    // reads a[i - 3] from index 3 on.
    const double shelf[] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    const double highPass[] = {1, -2, 1, -1.99004745483398, 0.99007225036621};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(i < 3 ? k.shelf().b[i] : k.shelf().a[i - 3], shelf[i], 1e-8) << i;
        EXPECT_NEAR(i < 3 ? k.highPass().b[i] : k.highPass().a[i - 3], highPass[i], 1e-8) << i;
    }

    // A full-scale sine near 1 kHz in one side reads -3.01 LUFS, and the filters designed for the rate keep it so.
    for (const double rate : {16000.0, 44100.0, 48000.0, 96000.0}) {
        const test::Signal tone = test::sine(997, 1, 4, rate), silence(tone.size());
        // A full-scale sine has a mean square of 0.5, and 10 * log10(0.5) is -3.01. The powers of
        // the sides add up, so the same tone in both reaches 0.
        EXPECT_NEAR(weightedLoudness(tone, silence, rate), -3.01, 0.05) << rate;
        EXPECT_NEAR(weightedLoudness(tone, tone, rate), 0, 0.05) << rate;
        const test::Signal low = test::sine(20, 1, 4, rate);
        EXPECT_LT(weightedLoudness(low, low, rate), -13) << rate; // the high-pass
        const test::Signal high = test::sine(6000, 1, 4, rate);
        EXPECT_NEAR(weightedLoudness(high, high, rate), 4 - 0.69, 0.3) << rate; // the shelf
    }

    // Silence and a soft tail after two loud seconds fall below the gates: only the three blocks that straddle the end,
    // three quarters, half and a quarter loud, join the seventeen loud ones.
    test::Signal loud = test::sine(997, 0.5, 2, kListenRate);
    // Half amplitude in both sides is 6.02 dB below the 0 read above. Blocks of 400 ms starting
    // every 100 ms fit 17 times into two seconds; with the three straddling ones the power is 17 +
    // 0.75 + 0.5 + 0.25 = 18.5 over 20 blocks, about 0.34 dB less.
    const double alone = weightedLoudness(loud, loud, kListenRate);
    EXPECT_NEAR(alone, -6.02, 0.02);
    const double withEnd = alone + test::decibels(std::sqrt(18.5 / 20));
    loud.resize(loud.size() * 3);
    EXPECT_NEAR(weightedLoudness(loud, loud, kListenRate), withEnd, 0.02);
    // At a tenth of the amplitude the tail lies 20 dB under the loud part. That is far above the
    // absolute gate, so it is the relative gate that has to drop it, where the silence before
    // tested the absolute one.
    const test::Signal soft = test::sine(997, 0.05, 4, kListenRate);
    std::ranges::copy(soft, loud.begin() + std::ptrdiff_t(loud.size() - soft.size()));
    EXPECT_NEAR(weightedLoudness(loud, loud, kListenRate), withEnd, 0.02);
    const test::Signal silence(kListenRate);
    EXPECT_LT(weightedLoudness(silence, silence, kListenRate), -100);
}

TEST(Trouble, AddsUpWhatIsWrong) {
    const auto sound = fresh();
    // The baseline must score exactly 0 as a Synth, so that each change below shows its own
    // penalty alone.
    const Heard good{.loudness = -16.5f, .peak = 0.5f, .band = {-40, -40, -40, -40, -40, -40, -40, -40, -40}};
    const auto scoreWith = [&](auto change) {
        Heard heard = good;
        change(heard);
        return trouble(*sound, heard, Category::Synth);
    };
    EXPECT_EQ(scoreWith([](Heard&) {}), 0);
    EXPECT_FLOAT_EQ(scoreWith([](Heard& h) { h.band[0] = -20; }), 2);
    EXPECT_FLOAT_EQ(scoreWith([](Heard& h) { h.stereo[0] = 1; }), 6);
    EXPECT_NEAR(scoreWith([](Heard& h) { h.peak = 1.6f; }), 6, 1e-5);
    // The peak comes down with the loudness, as in a sound turned down by 15 dB: 0.5 / 5.6 is
    // about 0.09.
    EXPECT_FLOAT_EQ(scoreWith([](Heard& h) { h.loudness = -31.5f, h.peak = 0.1f; }), 6);
    EXPECT_EQ(scoreWith([](Heard& h) { h.loudness = -71; }), 999);
    EXPECT_EQ(scoreWith([](Heard& h) { h.band[5] = NAN; }), 999);

    // One NaN in the last sample has to survive measuring and end in the score of 999. A measure
    // that skipped it would let a broken sound compete with sound ones.
    test::Signal broken = test::sine(1000, 0.5, 1, kListenRate);
    broken.back() = NAN;
    EXPECT_EQ(trouble(*sound, measure(broken, broken), Category::Synth), 999);
    // The peak sets the limit here: 20 * log10(1.1) is 0.83 dB, so a peak of 1 may rise to 1.1.
    // The loudness is 3 dB below the -16.5 that scored 0 above and would take more.
    EXPECT_NEAR(levellingGain({.loudness = -19.5f, .peak = 1}, Category::Synth), 0.83, 0.005);
}

TEST(Polish, LevelsAQuietSoundAndCutsAHarshOne) {
    const auto sound = fresh();
    // The first polish brings the pad to its level, so the 10 dB taken off next is a known error.
    // With false as the last argument the loudness must come back while the equalizer setting made
    // by hand stays.
    polish(*sound, Category::Pad, false);
    sound->setReal(Param::MasterVolume, sound->real(Param::MasterVolume) - 10);
    sound->setReal(Param::EqLowGain, 1);
    polish(*sound, Category::Pad, false);
    EXPECT_NEAR(listen(*sound, Category::Pad).loudness, kLoudness[int(Category::Pad)], 1);
    EXPECT_NEAR(sound->real(Param::EqLowGain), 1, 1e-4);

    sound->setReal(Param::FilterCutoff, 20000);
    sound->setReal(Param::NoiseLevel, 0.6f);
    sound->setReal(Param::SubLevel, 0.8f);
    // Taken before the next line, where polish changes the sound and returns what it heard of the
    // result.
    const float before = trouble(*sound, listen(*sound, Category::Pad), Category::Pad);
    EXPECT_LT(trouble(*sound, polish(*sound, Category::Pad, true), Category::Pad), before - 5);
    // With true the equalizer is polish's to set: the low gain of 1 that survived above is now
    // replaced.
    EXPECT_EQ(sound->real(Param::EqLowGain), 0);
    EXPECT_NEAR(sound->real(Param::EqLowCut), 130, 0.01);
    EXPECT_THAT(sound->real(Param::EqHighGain), testing::AllOf(testing::Lt(-1), testing::Ge(-9.001)));
}

TEST(Groups, HaveTheirKnownSizes) {
    std::array<int, 8> sizes{};
    // partOf must stay below 8 to index this array. A parameter added or moved to another group
    // changes a count, so the list, 185 in all, has to be updated with it.
    for (const Param p : kAllParams) ++sizes[int(partOf(p))];
    EXPECT_THAT(sizes, testing::ElementsAre(48, 14, 6, 21, 65, 12, 8, 11));
}

TEST(Nudge, SwitchesNothingOnAndStraysNoFurther) {
    const auto sound = fresh();
    sound->setValue(Param::FilterResonance, 0.8f);
    // Nudges pile up over 200 rounds on the same sound. Resonance starts above 0.6, from where it
    // may only fall or stay; once below, it may climb back to 0.6 at most.
    Dice dice(7);
    for (int round = 0; round < 200; ++round) {
        const float before = sound->value(Param::FilterResonance);
        nudge(*sound, dice, 1.5f);
        ASSERT_LE(sound->value(Param::FilterResonance), std::max(before, 0.6f));
    }
    // Proof that the nudges moved something; without it a nudge that did nothing would pass the
    // checks for untouched defaults below.
    EXPECT_NE(sound->value(Param::FilterCutoff), defaultNorm(Param::FilterCutoff));
    for (const Param p :
         {Param::Osc2Level, Param::Osc2Detune, Param::SubLevel, Param::ReverbMix, Param::AmpAttack, Param::MorphGrain})
        EXPECT_EQ(sound->value(p), defaultNorm(p));
}

TEST(Character, HugeThickensOnlyThinOscillators) {
    const auto sound = fresh();
    // Eight voices are already thick and must stay. The second oscillator is given a level but
    // keeps its default voices, so it is the one to be thickened, in voices and detune. The third
    // is not set up here and keeps its single voice.
    sound->setReal(Param::Osc1Voices, 8);
    sound->setReal(Param::Osc2Level, 0.5f);
    sound->setReal(Param::Osc2Detune, 0.1f);
    Dice dice(1);
    character(*sound, Character::Huge, dice);
    EXPECT_EQ(sound->choice(Param::Osc1Voices), 8);
    EXPECT_EQ(sound->choice(Param::Osc2Voices), 9);
    EXPECT_EQ(sound->choice(Param::Osc3Voices), 1);
    EXPECT_FLOAT_EQ(sound->real(Param::Osc2Detune), 0.28f);
    EXPECT_NEAR(sound->real(Param::ShapeWidth), 0.65, 0.12);
}

class NewSound : public testing::TestWithParam<int> {};

/// Fourteen pools, played and sequenced for each role, take the ten characters in turn.
TEST_P(NewSound, IsAudibleAndOfTheAskedKind) {
    // The number packs three choices: 11 gives role 5, sequenced as it is odd, and character 1,
    // the remainder of 11 by 10.
    const auto role = Category(GetParam() / 2);
    const bool sequence = GetParam() % 2 != 0;
    const auto aim = Character(GetParam() % kCharacters.size());
    const auto sound = fresh();
    // Set before breeding to show that a new sound keeps the player's bend range.
    sound->setReal(Param::PitchBendRange, 12);
    breed(*sound, role, sequence, aim, 100 + GetParam());

    expectLevelled(*sound, role, 3);
    EXPECT_EQ(sound->isOn(Param::Sequencer), sequence);
    EXPECT_EQ(sound->choice(Param::PitchBendRange), 12);
    EXPECT_THAT(sound->name(), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));
    if (aim == Character::Organic) {
        EXPECT_NE(sound->choice<MorphMode>(Param::MorphMode), MorphMode::Off);
    }
    // Tested both ways: a dark sound must go below -0.6, and one with another aim must not.
    EXPECT_EQ(sound->real(Param::ShapeTone) < -0.6f, aim == Character::Dark);
}

// Under a sanitizer only 0 and 9 run, which still covers one played and one sequenced sound.
INSTANTIATE_TEST_SUITE_P(Pools, NewSound, testing::Range(0, 14, test::kSanitized ? 9 : 1));

TEST(Generator, TheSeedDecidesTheSound) {
    const auto bred = [](std::uint32_t seed) {
        const auto sound = fresh();
        breed(*sound, Category::Bass, false, Character::Any, seed);
        return sound->save();
    };
    // Equal saved states for equal seeds mean that breed may draw on no other source of chance,
    // such as a clock or a generator shared between calls.
    const auto first = bred(5);
    EXPECT_EQ(bred(5), first);
    EXPECT_NE(bred(6), first);
}

TEST(Vary, MakesANearRelativeAndLeavesTheEqualizer) {
    const auto sound = fresh();
    sound->setValue(Param::EqBell1Gain, 0.6f);
    vary(*sound, Category::Synth, 3);
    // The bound of 0.09 is in normalised units, on the knob's scale from value() rather than in
    // hertz.
    const float moved = std::abs(sound->value(Param::FilterCutoff) - defaultNorm(Param::FilterCutoff));
    EXPECT_TRUE(moved > 0 && moved <= 0.09f) << moved;
    EXPECT_EQ(sound->value(Param::EqBell1Gain), 0.6f);
    expectLevelled(*sound, Category::Synth, 1.5);
}

class TurnInto : public testing::TestWithParam<int> {};

TEST_P(TurnInto, BuildsAnAudibleSoundAroundStruckAndSustainedRecordings) {
    const auto target = TurnTarget(GetParam());
    for (const BuiltIn source : {BuiltIn::Marimba, BuiltIn::Cellos}) {
        const auto sound = fresh();
        Imprint recording = builtInImprint(source);
        // The first 21 bytes end at "long", and the é takes two more in UTF-8. Shortening the name
        // to make room for the role must drop the letter whole, as half of it would be invalid
        // text.
        recording.setName("Twenty-one bytes longé");
        sound->imprint.set(recording);
        // Both are switched on beforehand so that the checks below mean something: the sequencer
        // must be turned off, while the mod wheel must still have a target.
        sound->setChoice(Param::Sequencer, Switch::On);
        sound->setChoice(Param::ModWheelTarget, ModWheelTarget::Vibrato);
        turnInto(*sound, target);

        expectLevelled(*sound, kRoleKind[GetParam()], 3);
        EXPECT_EQ(sound->name(), std::string("Twenty-one bytes long ") + kRoles[GetParam()]);
        EXPECT_FALSE(sound->isOn(Param::Sequencer));
        EXPECT_TRUE(sound->isOn(Param::ModWheelTarget));
        EXPECT_NE(sound->choice<MorphMode>(Param::MorphMode), MorphMode::Off);
        // The struck marimba keeps its full strike as a pluck; the sustained cellos get 0.6.
        if (target == TurnTarget::Pluck) {
            EXPECT_EQ(sound->value(Param::MorphStrike), source == BuiltIn::Marimba ? 1 : 0.6f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TurnInto, testing::Range(0, 6, test::kSanitized ? 2 : 1));

} // namespace
} // namespace engine
