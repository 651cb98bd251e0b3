/*
 * Checks the binary form of a sound: what `save` writes, what `load` accepts from whole, cut,
 * damaged and older data, and what a load leaves of the sound before. Most tests take the bytes of
 * `fullSound` or `handBuilt`, change a few with `poked` and look at the instrument after loading.
 * Only a bad header or missing parameters make `load` fail; later sections that are bad or cut off
 * fall back one by one. A load given the two extra pointers is a project load, which also restores
 * the switches and the phrase.
 */
#include "engine/bytes/ByteWriter.h"
#include "engine/morph/Bodies.h"
#include "engine/params/Options.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "engine/sound/Upgrade.h"
#include "tests/support/SynthRig.h"

#include <gmock/gmock.h>
#include <map>

namespace engine {
namespace {

using testing::ElementsAre;

// Where things stand in a sound of today's 185 parameters; from kOrderAt on, in that of `fullSound`.
constexpr std::size_t kCountAt = 8, kFlagsAt = 12, kParamsAt = 48, kWavesAt = 788, kWaveSize = 1028;
// The parameters end at 48 + 4 * 185 = 788. Two waves of 1028 bytes, a four-byte flag and 16-bit
// samples each, lead to 2844, and 16 steps of four bytes to 2908.
constexpr std::size_t kStepsAt = kWavesAt + 2 * kWaveSize, kImprintAt = kStepsAt + 64;
constexpr int kFrames = 5, kModes = 3;
// An imprint is a name of 40 bytes, a frame count of four and 24 bytes per frame, so the effect
// order stands at 2908 + 44 + 120 = 3072. Seven order bytes and the third wave put the body at
// 4107. These places move with `kFrames`.
constexpr std::size_t kOrderAt = kImprintAt + 44 + 24 * kFrames, kBodyAt = kOrderAt + 7 + kWaveSize;
constexpr std::size_t kPhraseAt = kBodyAt + 4 + 14460 + 12 * kModes;

// Values are copied out byte by byte because many stand at odd offsets, such as the body at 4107.
template <class T> T peek(const Bytes& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, &bytes.at(offset), sizeof value);
    return value;
}

// The type of `value` decides how many bytes are overwritten: 'Y' changes one, 0u four. The bytes
// come in by value, so the caller's stay as they are.
template <class T> Bytes poked(Bytes bytes, std::size_t offset, T value) {
    std::memcpy(&bytes.at(offset), &value, sizeof value);
    return bytes;
}

std::unique_ptr<Instrument> newSound() {
    return std::make_unique<Instrument>();
}

// Passing the two pointers is what makes this a project load; the switches they receive are not
// looked at.
bool loadAsProject(Instrument& sound, ByteSpan bytes) {
    int multicore = 0;
    bool knobs = false;
    // A copy of the exact size, so that a read past the end is seen.
    const Bytes exact(bytes.begin(), bytes.end());
    return sound.load(exact.data(), exact.size(), &multicore, &knobs);
}

/// A sound with something of its own in every section.
std::unique_ptr<Instrument> fullSound() {
    auto sound = newSound();
    sound->setName("Gr\u00fcn");
    // Values run from 0.005 to 0.925, all different and within 0 to 1, so a parameter read from a
    // wrong place shows.
    for (const Param param : kAllParams) sound->setValue(param, float(index(param) + 1) / 200);
    for (int osc = 0; osc < kOscillators; ++osc) sound->waves[osc].set(presetWave(osc + 1));
    for (int step = 0; step < kSteps; ++step) sound->setStep(step, {step % 3 != 0, step % 2 != 0, step - 8, 0.2f});
    sound->setFxOrder({6, 5, 4, 3, 2, 1, 0});
    sound->legacyMode = true;
    sound->phrases.publish({.on = 1, .phrase = 321, .seed = -7, .listPosition = 40});

    auto body = std::make_shared<BodyModel>(BodyModel{.modes = kModes,
                                                      .tonalShare = 0.25f,
                                                      .attackLevel = 0.5f,
                                                      .ratio = {1, 2.7f, 5.4f},
                                                      .amp = {0.8f, 0.5f, 0.3f},
                                                      .decay = {2, 1, 0.5f},
                                                      .refPitch = 330});
    body->strike.fill(40);
    calibrate(*body);
    // Under a built-in's name, a body that is lost is replaced by that built-in's.
    sound->imprint.set({"Marimba", kFrames, Bytes(24 * kFrames, 180), body});
    return sound;
}

/// A header and `count` parameters, at their defaults unless given.
Bytes handBuilt(int count, std::uint32_t flags, const std::map<Param, float>& values = {}) {
    Bytes bytes;
    ByteWriter out(bytes);
    out.putChars("VNOX");
    out.put<std::array<std::uint32_t, 3>>({1, std::uint32_t(count), flags});
    // The mark, three numbers and the name make 4 + 12 + 32 = 48 bytes, after which the parameters
    // start.
    out.put<std::array<char, 32>>({"Old"});
    for (int number = 0; number < count; ++number) {
        const auto param = static_cast<Param>(number);
        // Numbers that are no parameter of this program still take up their four bytes, filled
        // with 0.5.
        out.put<float>(values.contains(param) ? values.at(param) : isParam(number) ? defaultNorm(param) : 0.5f);
    }
    return bytes;
}

TEST(SoundBytes, ANewInstrumentIsInitWithTheBuiltInPiano) {
    const Bytes bytes = newSound()->save();
    ASSERT_EQ(bytes.size(), 11303u);
    // "Init" is four letters put over "Old" and the zero behind it, so the rest of the name
    // remains zero.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + kWavesAt),
              poked(handBuilt(185, 8), Instrument::kNameOffset, std::array{'I', 'n', 'i', 't'}));
    EXPECT_EQ(peek<std::uint32_t>(bytes, kWavesAt), 0u);
    EXPECT_EQ(peek<std::uint32_t>(bytes, kStepsAt), 0x00CC4001u);
    EXPECT_STREQ(asText(bytes).substr(kImprintAt).data(), "Grand Piano");
    // In front of the closing 136 bytes stands this number in place of a body: the 14460 bytes of
    // one written out would not fit into 11303.
    EXPECT_EQ(peek<std::uint32_t>(bytes, bytes.size() - 140), 115u);
    // The phrase block counts its values: 4 bytes for the count and 31 * 4 for the values make the
    // 128 that is stored as its length. That length and the mark are the last 8 of the 136 bytes.
    EXPECT_EQ(peek<std::uint32_t>(bytes, bytes.size() - 136), 31u);
    EXPECT_EQ(peek<std::uint32_t>(bytes, bytes.size() - 8), 128u);
    EXPECT_TRUE(asText(bytes).ends_with("KLD1"));
}

TEST(SoundBytes, SaveLoadSaveIsIdentical) {
    const auto original = fullSound();
    const Bytes bytes = original->save();
    ASSERT_EQ(bytes.size(), kPhraseAt + 136);
    EXPECT_EQ(peek<std::int16_t>(bytes, kWavesAt + 4 + 2 * 100), std::lround(presetWave(1)[100] * 32767));
    EXPECT_EQ(peek<float>(bytes, kBodyAt + 28), 330);
    EXPECT_EQ(peek<float>(bytes, kBodyAt + 128 + 4), 2.7f);

    const auto copy = newSound();
    ASSERT_TRUE(loadAsProject(*copy, bytes));
    EXPECT_EQ(copy->save(), bytes);
    // A load counts as one change, however many sections it installs.
    EXPECT_EQ(copy->changeCount, 1);
    EXPECT_EQ(copy->imprint.get().body->resonatorGain, original->imprint.get().body->resonatorGain);

    // This file has another imprint, so the body loaded before must give way to the piano's own.
    ASSERT_TRUE(copy->load(newSound()->save()));
    EXPECT_EQ(copy->imprint.get().body, builtInBody(15));
}

TEST(SoundBytes, EveryPrefixLoadsAsFarAsItReachesOrChangesNothing) {
    const auto original = fullSound();
    const Bytes full = original->save();
    const auto sound = newSound();
    const Bytes untouched = sound->save();

    // Without all its parameters a sound is refused, and refused before anything is changed.
    for (std::size_t size = 0; size < kWavesAt; ++size)
        ASSERT_FALSE(loadAsProject(*sound, {full.data(), size})) << size;
    ASSERT_EQ(sound->save(), untouched);
    ASSERT_EQ(sound->changeCount, 0);

    // Cycles cost a millisecond each to install, so most sizes are tried with their flags cleared.
    Bytes undrawn = full;
    for (const std::size_t at : {kWavesAt, kWavesAt + kWaveSize, kOrderAt + 7}) undrawn[at] = 0;
    const std::size_t ends[] = {kWavesAt + kWaveSize, kStepsAt, kImprintAt, kOrderAt,
                                kOrderAt + 7,         kBodyAt,  kPhraseAt,  full.size()};

    for (std::size_t size = kWavesAt; size <= full.size(); ++size) {
        SCOPED_TRACE(size);
        // A section's last byte is where a reader may be off by one, so the size at each end and
        // the one just below it are tried with cycles.
        const bool atEdge = std::ranges::any_of(ends, [&](std::size_t end) { return size + 1 == end || size == end; });
        const bool drawn = atEdge || size % 97 == 0;
        ASSERT_TRUE(loadAsProject(*sound, {(drawn ? full : undrawn).data(), size}));

        ASSERT_EQ(sound->value(Param::ModWheelTarget), original->value(Param::ModWheelTarget));
        // A wave counts only when its last sample is there; one byte less and the oscillator is
        // not drawn.
        ASSERT_EQ(sound->waves[0].isDrawn(), drawn && size >= kWavesAt + kWaveSize);
        ASSERT_EQ(sound->waves[1].isDrawn(), drawn && size >= kStepsAt);
        ASSERT_EQ(sound->waves[2].isDrawn(), drawn && size >= kBodyAt);
        // The phrase is found from the end of the data, so any cut loses it, and a project without
        // one sets it back to 0.
        ASSERT_EQ(sound->phrases.settings().phrase, size == full.size() ? 321 : 0);
        if (size >= kImprintAt) {
            ASSERT_EQ(sound->stepWord(15), original->stepWord(15));
        }
        if (size < kOrderAt) continue;
        ASSERT_EQ(sound->effects.order.load(), size >= kOrderAt + 7 ? original->effects.order.load() : kFxDefault);
        ASSERT_STREQ(sound->imprint.get().name, "Marimba");
        // An index of -1 means a body that is no built-in, here the sound's own. Cut off, it is
        // replaced by the Marimba's, chosen by the imprint's name.
        ASSERT_EQ(builtInBodyIndex(sound->imprint.get().body.get()), size >= kPhraseAt ? -1 : int(BuiltIn::Marimba));
    }
}

TEST(SoundBytes, OnlyADamagedHeaderIsRefused) {
    const auto sound = newSound();
    EXPECT_FALSE(sound->load(poked(handBuilt(185, 8), 3, 'Y')));
    EXPECT_FALSE(sound->load(handBuilt(10001, 8)));
    // Times four bytes, this count is 2 to the power of 32, which is 0 in 32 bits and would pass a
    // size check made there.
    EXPECT_FALSE(sound->load(poked(handBuilt(185, 8), kCountAt, 0x40000000u)));
    EXPECT_EQ(sound->name(), "Init");
    // Counts up to 10000 are accepted, even 0 or more than the program knows, and so is a 99 in
    // the number after the mark.
    for (const int count : {0, 186, 10000}) EXPECT_TRUE(sound->load(poked(handBuilt(count, 8), 4, 99u))) << count;
}

TEST(SoundBytes, WildValuesAreTamed) {
    Bytes bytes = fullSound()->save();
    // NaN has no nearest valid value, so the default takes its place, while the 7 in the next line
    // is held at 1.
    bytes = poked(bytes, kParamsAt + 4 * index(Param::FilterCutoff), NAN);
    bytes = poked(bytes, kParamsAt + 4 * index(Param::Osc1Level), 7.0f);
    bytes = poked(bytes, kStepsAt, 0xFFFFFFFFu);
    bytes = poked(bytes, kOrderAt, FxOrder{6, 6, 9, 1, 1, 1, 1});
    std::fill_n(&bytes[Instrument::kNameOffset], 32, 'n');
    std::fill_n(&bytes[kImprintAt], 40, 'i');

    const auto sound = newSound();
    ASSERT_TRUE(sound->load(bytes));
    EXPECT_EQ(sound->value(Param::FilterCutoff), defaultNorm(Param::FilterCutoff));
    EXPECT_EQ(sound->value(Param::Osc1Level), 1);
    // The top byte is cleared and only the two lowest flags stay. FF for the pitch would be 255 -
    // 64 = 191 semitones, which is held at 24, so 64 + 24 = 88 or hex 58 is stored.
    EXPECT_EQ(sound->stepWord(0), 0x00FF5803u);
    // The second 6, the 9 and the repeated 1 are dropped, and the missing effects follow.
    EXPECT_THAT(sound->effects.order.load(), ElementsAre(6, 1, 0, 2, 3, 4, 5));
    // The last of the 32 bytes is kept for the closing zero, as is the last of the imprint's 40.
    EXPECT_EQ(sound->name(), std::string(31, 'n'));
    EXPECT_EQ(sound->imprint.get().name, std::string(39, 'i'));

    // Nothing of a longer name lingers behind a shorter one.
    sound->setName(std::string_view("ab\0cd", 5));
    EXPECT_EQ((peek<std::array<char, 32>>(sound->save(), Instrument::kNameOffset)), (std::array<char, 32>{"ab"}));
}

TEST(SoundBytes, AGivenNameEndsWithAWholeCharacterAndAStoredOneKeepsItsBytes) {
    const auto a = [](std::size_t count) { return std::string(count, 'a'); };
    const auto nameIn = [](const Bytes& bytes) {
        return std::string(peek<std::array<char, Instrument::kNameSize>>(bytes, Instrument::kNameOffset).data());
    };
    const std::vector<std::pair<std::string, std::string>> cases{
        {a(30) + "\u00e9", a(30)},                           // two bytes where one is left
        {a(29) + "\u00e9", a(29) + "\u00e9"},                // just fits
        {a(29) + "\u20ac", a(29)},                           // three bytes where two are left
        {a(28) + "\U0001F3B9", a(28)},                       // four bytes where three are left
        {a(20) + "\u00e9" + a(20), a(20) + "\u00e9" + a(9)}, // cut between plain letters
    };
    for (const auto& [given, kept] : cases) {
        const auto sound = newSound();
        sound->setName(given);
        EXPECT_EQ(sound->name(), kept) << given;
        EXPECT_EQ(nameIn(sound->save()), kept) << given;
    }

    // A sound's bytes are its name as they stand, even when they end inside a character.
    std::array<char, Instrument::kNameSize> stored{};
    (a(30) + "\xc3\xa9").copy(stored.data(), stored.size());
    const auto sound = newSound();
    ASSERT_TRUE(sound->load(poked(newSound()->save(), Instrument::kNameOffset, stored)));
    // The name filled all 32 bytes, and the closing zero takes the place of the last one. That
    // leaves half an é, which is kept so that saving gives the same bytes again.
    EXPECT_EQ(sound->name(), a(30) + "\xc3");
    EXPECT_EQ(nameIn(sound->save()), a(30) + "\xc3");
}

TEST(SoundBytes, ABadBodyIsDerivedAndABadImprintLeavesTheInstalledOne) {
    const Bytes full = fullSound()->save();
    const Bytes badBodies[] = {poked(full, kBodyAt, 0u),       poked(full, kBodyAt, 154u),
                               poked(full, kBodyAt + 4, 0u),   poked(full, kBodyAt + 4, 33u),
                               poked(full, kBodyAt + 28, 5.f), poked(full, kBodyAt + 128, NAN)};
    // In turn these spoil the mode count, the number after it, the reference pitch and the first
    // ratio. The imprint itself is good and stays; its name picks the body.
    for (const Bytes& bytes : badBodies) {
        const auto sound = newSound();
        ASSERT_TRUE(sound->load(bytes));
        EXPECT_EQ(builtInBodyIndex(sound->imprint.get().body.get()), int(BuiltIn::Marimba)) << &bytes - badBodies;
    }

    for (const std::uint32_t frames : {0u, 1201u, 0xFFFFFFFFu}) {
        const auto sound = newSound();
        Bytes bytes = poked(full, kImprintAt + 40, frames);
        // 1201 frames need 28824 bytes. With 40000 there is room for them, so that size is refused
        // for its count and not for want of data.
        bytes.resize(40000);
        ASSERT_TRUE(sound->load(bytes));
        EXPECT_STREQ(sound->imprint.get().name, "Grand Piano");
    }
}

TEST(SoundBytes, OnlyAProjectCarriesTheSwitchesAndThePhrase) {
    // The bits 4 and 1 are added to the 8 that a plain sound carries.
    const Bytes bytes = poked(fullSound()->save(), kFlagsAt, 8u | 4u | 1u);
    const auto sound = newSound();
    sound->phrases.publish({.phrase = 5});
    ASSERT_TRUE(sound->load(bytes));
    EXPECT_EQ(sound->phrases.settings().phrase, 5);
    EXPECT_FALSE(sound->multicore() || sound->mapKnobs);

    int multicore = 0;
    bool knobs = false;
    ASSERT_TRUE(sound->load(bytes.data(), bytes.size(), &multicore, &knobs));
    EXPECT_TRUE(multicore == 1 && knobs);

    const auto phraseOf = [&](const Bytes& project) {
        sound->phrases.publish({.phrase = 5});
        EXPECT_TRUE(loadAsProject(*sound, project));
        return std::pair(sound->phrases.settings().phrase, sound->phrases.settings().seed);
    };
    // A header without parameters and the phrase block alone, 48 + 136 = 184 bytes: the block is
    // found although all between is missing.
    Bytes alone = handBuilt(0, 8);
    alone.insert(alone.end(), bytes.end() - 136, bytes.end());
    EXPECT_EQ(phraseOf(alone), std::pair(321, -7));
    // Only two values are read, which reach the phrase but not the seed, so the seed gets its
    // default of 1. A count of 1000 is held to what is there, and a negative one gives no values.
    EXPECT_EQ(phraseOf(poked(bytes, kPhraseAt, 2)), std::pair(321, 1));
    EXPECT_EQ(phraseOf(poked(bytes, kPhraseAt, 1000)), std::pair(321, -7));
    EXPECT_EQ(phraseOf(poked(bytes, kPhraseAt, -1)), std::pair(0, 1));
    // A length of 180 plus the 8 bytes behind it is more than the 184 there are, and FFFFFFFC plus
    // 8 would wrap round to 4 in 32 bits.
    for (const std::uint32_t length : {0u, 180u, 0xFFFFFFFCu})
        EXPECT_EQ(phraseOf(poked(alone, alone.size() - 8, length)), std::pair(0, 1));
}

TEST(SoundBytes, ASoundWithoutACycleDoesNotPlayThePreviousOne) {
    const auto fresh = newSound();
    fresh->setChoice(Param::Osc1Wave, SuperWave::Drawn);
    const Bytes undrawn = fresh->save();

    const auto used = newSound();
    used->waves[0].set(presetWave(12));
    used->waves[1].set(presetWave(12));
    ASSERT_TRUE(used->load(undrawn));
    // The flag goes for both oscillators. Only the first is set to Drawn, so only there could old
    // samples be heard; the second keeps them.
    EXPECT_FALSE(used->waves[0].isDrawn() || used->waves[1].isDrawn());
    EXPECT_EQ(used->waves[1].cycle(), presetWave(12)) << "an oscillator that is not Drawn keeps its samples";

    const auto play = [](Instrument& sound) {
        test::record(sound, 0.05);
        sound.noteOn(test::keyInput(57));
        return test::record(sound, 0.2).left;
    };
    const test::Signal expected = play(*fresh);
    // Two silent recordings would also be equal, so the reference has to sound.
    ASSERT_GT(test::rms(expected), 0.01);
    EXPECT_LT(test::largestDifference(play(*used), expected), 1e-6);
}

TEST(SoundBytes, ALeftOverCycleIsSavedOnceItIsHeard) {
    const auto sound = newSound();
    sound->waves[2].set(presetWave(12));
    ASSERT_TRUE(sound->load(newSound()->save()));
    // The load cleared the wave's flag but left its samples. Setting the oscillator to Drawn makes
    // them heard, so from here on `save` must write them.
    sound->setChoice(Param::Osc3Wave, OscWave::Drawn);

    const auto reopened = newSound();
    ASSERT_TRUE(reopened->load(sound->save()));
    // Samples are stored in 16 bits, which moves each by up to half of 1/32767. The second save is
    // identical, so nothing more is lost.
    EXPECT_LT(test::largestDifference(reopened->waves[2].cycle(), presetWave(12)), 1e-4);
    EXPECT_EQ(reopened->save(), sound->save());
}

// What the last sound left ringing in the effects, the morph bank and the output stage is gone once another loads,
// whether from bytes (a project, a file, an undo) or from the factory.
TEST(SoundBytes, LoadingASoundCutsTheTailsOfTheLastAsAFlushDoes) {
    int reverbRow = 1;
    // This instrument only serves to find the first factory row with a reverb mix of at least 0.2,
    // so that the new sound could carry a tail on.
    const auto factory = newSound();
    while (factory->loadPreset(reverbRow), factory->real(Param::ReverbMix) < 0.2f) ++reverbRow;

    for (const bool fromBytes : {true, false}) {
        const auto sound = newSound();
        sound->setReal(Param::ReverbMix, 0.5f);
        sound->setReal(Param::ReverbDecay, 10);
        // These are the settings that are ringing now. Loading them again leaves the reverb as it
        // is, so the tail can end only by being cut.
        const Bytes ringing = sound->save();
        const int slot = sound->noteOn(test::keyInput(60));
        test::record(*sound, 0.2);
        sound->noteOff(slot);
        test::record(*sound, 0.3);
        // The note was released 0.3 seconds ago, and the level measured now is what the load must
        // bring down.
        const double tail = test::rms(test::record(*sound, 0.05).left);
        ASSERT_GT(tail, 1e-3);

        if (fromBytes) {
            ASSERT_TRUE(sound->load(ringing));
        } else {
            // A factory sound takes two calls, the first for the parameters and the second for
            // name, steps, waves and effect order.
            sound->loadPreset(reverbRow);
            sound->loadPresetExtras(reverbRow);
        }
        EXPECT_LT(test::rms(test::record(*sound, 0.05).left), tail / 100) << fromBytes;
    }
}

TEST(Upgrade, OlderListsAndCurvesKeepTheirMeaning) {
    const struct {
        // The count tells which lists and curves the sound was saved with. A release of 0.5 means
        // 141.421 with 125 parameters but 250 with 126, and a filter type of 1, the last of its
        // list, means 10, 14 or 18 as the list grew.
        int count;
        std::uint32_t flags;
        Param param;
        float stored, real;
    } cases[] = {
        {100, 0, Param::FilterType, 1, 10},
        {100, 0, Param::DistortionType, 0.5f, 1},
        {100, 0, Param::DelayTime, 1, 7},
        {100, 0, Param::CompLowCrossover, 0.5f, 178.885f},
        {100, 0, Param::CompHighCrossover, -1, 800},
        {100, 0, Param::AmpAttack, 0, 1},
        {100, 0, Param::FilterAttack, 1, 10000},
        {125, 0, Param::AmpRelease, 0.5f, 141.421f},
        {100, 0, Param::FilterCutoff, 0.5f, 632.456f},
        {100, 0, Param::MorphBody, 0.5f, 0},
        {100, 0, Param::CompHighRatio, 0, 4},
        {126, 0, Param::AmpRelease, 0.5f, 250},
        {126, 0, Param::MorphGrain, 0, 0.3f},
        {150, 0, Param::DistortionType, 1, 11},
        {178, 8, Param::FilterType, 0.5f, 5},
        {179, 0, Param::DistortionType, 1, 17},
        {179, 0, Param::FilterType, 1, 14},
        {184, 8, Param::FilterType, 1, 18},
        {184, 8, Param::ModWheelTarget, 0, 1},
        {185, 8, Param::ModWheelTarget, 0, 0},
    };
    const auto sound = newSound();
    for (const auto& [count, flags, param, stored, real] : cases) {
        SCOPED_TRACE(testing::Message() << count << " parameters, number " << index(param));
        ASSERT_TRUE(sound->load(handBuilt(count, flags, {{param, stored}})));
        // The tolerance grows with the value, so where 0 is expected it has to be met exactly.
        EXPECT_NEAR(sound->real(param), real, 2e-4 * real);
        EXPECT_EQ(sound->legacyMode, count <= 125);
    }
}

TEST(Upgrade, ALegacySoundHasSixEffectsBeforeItsThirdWave) {
    Bytes bytes = handBuilt(100, 0);
    // Two waves that are not drawn, 16 empty steps and an imprint header with zero frames, hence
    // no frame data, all made of zeros.
    bytes.resize(bytes.size() + 2 * kWaveSize + 64 + 44);
    // If seven order bytes were read here, the wave's flag would be taken for an effect and the
    // wave would start one byte late. The seventh effect, 6, is filled in at the end.
    bytes.insert(bytes.end(), {2, 0, 1, 3, 5, 4, /* drawn: */ 1});
    bytes.resize(bytes.size() + kWaveSize - 1);

    const auto sound = newSound();
    ASSERT_TRUE(sound->load(bytes));
    EXPECT_THAT(sound->effects.order.load(), ElementsAre(2, 0, 1, 3, 5, 4, 6));
    EXPECT_TRUE(sound->waves[2].isDrawn());
    EXPECT_EQ(fillOrder(nullptr, 0), kFxDefault);
}

} // namespace
} // namespace engine
