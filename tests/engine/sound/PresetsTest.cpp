/*
 * Checks the factory sounds, from the notation their rows are written in to what they do to an
 * `Instrument`. Four rows are compared with plain numbers, then the helpers that read patterns,
 * effect letters and volumes are tried alone. `loadPresetExtras` and `step` are then run on one
 * instrument in sequence, so what an earlier call left behind is part of what the later checks
 * expect. The last test makes the notation's own checks fail on purpose.
 */
#include "engine/params/ParamValue.h"
#include "engine/presets/notation/Words.h"
#include "engine/sound/Instrument.h"

#include <gmock/gmock.h>
#include <map>

namespace engine {
namespace {

using testing::ElementsAre;

// The expected columns of a row and, apart from them, its overrides as parameter number and real
// value. The row's own list of overrides stays empty and is not compared.
struct Reference {
    Preset row;
    std::map<int, double> values;
};

// Four sounds by parameter number, to show that the words of the notation reach the parameters they name.
// clang-format off
const Reference kReferences[] = {
    {{Category::Bass, false, "House Organ", {}, "", 16, 0, 6.6f, "", nullptr},
     {{71, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0.9}, {0, 3}, {6, 3}, {11, 0.3}, {7, 3}, {16, 1}, {17, 6334}, {18, 0.1},
      {20, 0.3}, {24, 30}, {25, 0}, {19, 0.15}, {27, 0}, {28, 420}, {29, 0.5}, {30, 70}, {66, 1}, {67, 0.3}, {38, 0.2},
      {37, 0.3}, {36, 3}, {127, 0.8}, {45, 0.15}, {128, 4}, {59, 2}, {12, 0.3}, {69, 1}, {21, 1}}},
    {{Category::Bass, true, "Tribal Growl", {}, "0! . 0 0 . 0! . 3 0! . 0 . 5! . 3 .", 0, 2, 1.06f, "", nullptr},
     {{71, 3}, {2, 0.15}, {3, 0.4}, {4, 0.2}, {5, 0.8}, {16, 6}, {17, 1270}, {18, 0.3}, {20, 0.2}, {24, 500}, {25, 0.3},
      {27, 2}, {28, 300}, {29, 0.9}, {30, 70}, {69, 1}, {66, 1}, {54, 1}, {55, 3}, {56, 16}, {57, 70}, {58, 0},
      {12, 0.45}, {38, 0.4}, {36, 5}, {37, 0.35}, {60, 1}, {135, 0.6}, {136, 0.25}, {137, 0.2}, {62, 2}, {61, 0.6},
      {67, 0.3}, {6, 0}, {11, 0.28}, {7, 2}}},
    {{Category::Bass, false, "Concrete Reese", {}, "", 0, 0, 8.9f, "", "DNB"},
     {{69, 1}, {66, 2}, {27, 2}, {28, 900}, {29, 1}, {30, 110}, {15, 35}, {14, 0.1}, {67, 0.3}, {71, 5}, {2, 0.42},
      {3, 0.9}, {4, 0.55}, {5, 0.7}, {6, 0}, {11, 0.5}, {7, 2}, {74, 2}, {75, 0.336}, {16, 14}, {17, 468}, {18, 0.35},
      {20, 0.12}, {24, 450}, {25, 0.35}, {19, 0.7}, {21, 0.45}, {183, 2}, {38, 0.3}, {37, 0.5}, {36, 6}, {127, 0.55},
      {146, 4}, {147, 0.2}, {143, 1}, {145, 0.13}, {42, 0.3}, {39, 0.11}, {40, 0.75}, {41, 0.5}, {12, 0.5}}},
    {{Category::Synth, false, "Reverb Crusher", {}, "", 0, 0, 2.3f, "RDPCEQX", nullptr},
     {{71, 5}, {2, 0.3}, {3, 0.8}, {4, 1}, {5, 0.8}, {6, 0}, {11, 0.3}, {7, 3}, {74, 3}, {75, 0.3}, {16, 8}, {17, 5200},
      {18, 0.12}, {20, 0.15}, {24, 400}, {25, 0.4}, {19, 0.15}, {27, 1}, {28, 600}, {29, 0.6}, {30, 200}, {67, 0.3},
      {53, 0.35}, {51, 2.2}, {50, 0.7}, {134, 0.5}, {38, 0.45}, {37, 0.4}, {36, 10}, {127, 0.55}, {84, 0.6}, {83, 2},
      {88, 2}, {87, 12}, {90, 2}, {96, 2}, {102, 2}, {22, 130}, {69, 1}, {21, 0.45}}},
};
// clang-format on

TEST(Presets, WrittenRowsMeanWhatTheySay) {
    for (const auto& [expected, values] : kReferences) {
        SCOPED_TRACE(expected.name);
        // An unknown name gives row 0, so a renamed sound fails on its columns.
        const Preset& row = kPresets[presetNamed(expected.name)];
        const auto columns = [](const Preset& p) {
            return std::tuple(p.category, p.sequenced, std::string(p.name), std::string(p.pattern), p.wave, p.imprint,
                              p.volume, std::string(p.letters), std::string(p.genre ? p.genre : "none"));
        };
        EXPECT_EQ(columns(row), columns(expected));

        std::map<int, float> written;
        for (const auto& [param, real] : row.overrides) written[index(param)] = real;
        // The doubles are narrowed to float, since 0.1 as a double would not equal the 0.1f of a
        // row. Whole maps are compared, so an override too many fails as well as one missing.
        EXPECT_EQ(written, (std::map<int, float>(values.begin(), values.end())));
    }
}

TEST(Presets, NamesAreUniqueAndTagsFollowTheirRows) {
    ASSERT_EQ(kPresetTags.size() + 1, kPresets.size());
    for (int row = 1; row < presetCount(); ++row) {
        // If two rows shared a name, the lookup would give the same row for both, and one of them
        // would fail.
        EXPECT_EQ(presetNamed(kPresets[row].name), row) << kPresets[row].name;
        // "Init" has no entry in the tag table, which is why its index is one behind.
        EXPECT_STREQ(kPresetTags[row - 1].name, kPresets[row].name);
    }
    EXPECT_STREQ(kPresetTags[presetNamed("House Organ") - 1].text, "House, Organ");
    // Lookup heeds case, and 0 means not found as well as "Init".
    EXPECT_EQ(presetNamed("house organ"), 0);
}

TEST(Presets, InitIsTheDefaultsAndTheVolumeIsClamped) {
    EXPECT_STREQ(kPresets[0].name, "Init");
    int handed = 0;
    applyPreset(0, [&](Param param, float value) {
        // Counting along shows that each parameter is handed over once, in the order of the
        // numbers.
        EXPECT_EQ(index(param), handed++);
        EXPECT_EQ(value, defaultNorm(param));
    });
    EXPECT_EQ(handed, kParamCount);
    // From 0 to 6 dB the value rises by 0.125, or 1/48 per dB. A straight line at that rate
    // reaches 0 at -36 dB and 1 at 12 dB, so -40 and 15 lie outside and are held at the ends.
    for (const auto& [decibels, value] : {std::pair{0.0f, 0.75f}, {-40.0f, 0.0f}, {15.0f, 1.0f}, {6.0f, 0.875f}})
        EXPECT_EQ(presetValues({.volume = decibels})[Param::MasterVolume], value);
}

TEST(Presets, PatternsReadRestsOffsetsAndMarks) {
    std::array<Step, kSteps> steps{};
    // A minus before the number is its sign, one after it makes the step soft (0.5); an
    // exclamation mark makes it loud (1.0) and a tilde sets the second flag. The unknown question
    // mark is passed over here, and steps beyond the pattern get the default.
    parsePattern(" 7~  -5- . +12!~? ", steps);
    EXPECT_THAT(std::vector(steps.begin(), steps.begin() + 5),
                ElementsAre(Step{true, true, 7, 0.8f}, Step{true, false, -5, 0.5f}, Step{false, false, 0, 0.8f},
                            Step{true, true, 12, 1.0f}, Step{}));

    // Eighteen steps are written but there is room for 16, so 17 and 18 are dropped.
    parsePattern("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", steps);
    EXPECT_EQ(steps.back().semitones, 16);
}

TEST(Presets, LettersGiveACompleteOrder) {
    // R is 4, D 0, P 1, C 2, E 3, Q 6 and X 5. Effects not named follow in their default order:
    // the second text lacks Q, so 6 comes last. In the third, repeats and the unknown sign are
    // skipped and the E comes too late to count, so 3 stands among the ones filled in.
    EXPECT_THAT(orderFromLetters("RDPCEQX"), ElementsAre(4, 0, 1, 2, 3, 6, 5));
    EXPECT_THAT(orderFromLetters("XDPCER"), ElementsAre(5, 0, 1, 2, 3, 4, 6));
    EXPECT_THAT(orderFromLetters("R?RRRRRRE"), ElementsAre(4, 0, 1, 2, 3, 6, 5));
    EXPECT_EQ(orderFromLetters(""), kFxDefault);
}

TEST(Presets, BrowseOrderGroupsByCategoryThenGenreThenSequence) {
    const auto row = [](Category category, bool sequenced, const char* genre) {
        return Preset{.category = category, .sequenced = sequenced, .genre = genre};
    };
    // The same letters at another address, so that genres have to be compared as text.
    const std::string dnbElsewhere = "DNB";
    const Preset shuffled[] = {
        row(Category::Bass, false, "DNB"), // stands for "Init": not listed, and its genre does not count
        row(Category::Pad, false, "DNB"),     row(Category::Bass, true, "Trance"),
        row(Category::Bass, true, "DNB"),     row(Category::Bass, true, nullptr),
        row(Category::Bass, false, "Trance"), row(Category::Pad, false, nullptr),
        row(Category::Bass, false, nullptr),  row(Category::Bass, false, dnbElsewhere.c_str()),
        row(Category::Bass, false, nullptr)};
    // In Bass the rows without a genre come first (7, 9, then the sequenced 4). Trance follows
    // with 5 and 2, as row 2 names it before row 3 names DNB, then 8 and 3. Genres are ranked
    // within their category: the DNB of row 1 is a Pad and does not move it ahead. Equal rows keep
    // their order.
    EXPECT_THAT(browseOrder(shuffled), ElementsAre(7, 9, 4, 5, 2, 8, 3, 6, 1));
}

TEST(Presets, ExtrasAreInstalledAndWhatARowDoesNotNameStays) {
    const auto sound = std::make_unique<Instrument>();
    sound->legacyMode = true;
    sound->loadPresetExtras(presetNamed("Tribal Growl"));
    EXPECT_EQ(sound->name(), "Tribal Growl");
    // The step is "0!": FF is full velocity, 40 is 64 plus 0 semitones and 01 is on. Step 7 is a
    // plain 3, which gives CC (0.8 of 255) and 43.
    EXPECT_EQ(sound->stepWord(0), 0x00FF4001u);
    EXPECT_FALSE(sound->stepAt(1).on);
    EXPECT_EQ(sound->stepWord(7), 0x00CC4301u);
    EXPECT_FALSE(sound->legacyMode);
    EXPECT_FALSE(sound->waves[0].isDrawn());

    sound->loadPresetExtras(presetNamed("Reverb Crusher"));
    EXPECT_THAT(sound->effects.order.load(), ElementsAre(4, 0, 1, 2, 3, 6, 5));

    sound->loadPresetExtras(presetNamed("House Organ"));
    // This row gives no letters and no pattern, so order and steps return to their defaults
    // instead of keeping those of the sounds before.
    EXPECT_EQ(sound->effects.order.load(), kFxDefault);
    EXPECT_EQ(sound->stepWord(1), 0x00CC4001u);
    EXPECT_EQ(sound->waves[0].cycle(), presetWave(16));
    EXPECT_EQ(sound->waves[1].cycle(), presetWave(16));
    EXPECT_FALSE(sound->waves[2].isDrawn());
    // The row names no imprint either, but here the one that "Tribal Growl" installed stays.
    EXPECT_STREQ(sound->imprint.get().name, "Growl");
    EXPECT_EQ(sound->changeCount, 3);
}

TEST(Presets, SteppingWrapsAndKeepsTheWheelTarget) {
    const auto sound = std::make_unique<Instrument>();
    const std::vector<int>& order = Instrument::presetOrder();
    ASSERT_EQ(std::ssize(order), presetCount() - 1);
    sound->setChoice(Param::ModWheelTarget, ModWheelTarget::Vibrato);

    // A new instrument holds "Init", which is not in the order, so a step up of any size lands on
    // the first sound. From there 2 leads to index 2, and -3 goes below 0 and wraps to the last.
    EXPECT_EQ(sound->step(3), order.front());
    EXPECT_EQ(sound->step(2), order[2]);
    EXPECT_EQ(sound->step(-3), order.back());
    EXPECT_EQ(sound->step(1), order.front());
    sound->setName("My own");
    // Counted from the first sound, -2 would give the last but one. Under a name of its own the
    // sound has no place in the order, so a step down gives the last.
    EXPECT_EQ(sound->step(-2), order.back());

    const Preset& last = kPresets[order.back()];
    EXPECT_EQ(sound->name(), last.name);
    for (const Param param : kAllParams)
        EXPECT_EQ(sound->value(param), param == Param::ModWheelTarget ? 1 : presetValues(last)[param]);
}

} // namespace

namespace factory {

// In this program a mistake throws where a factory file would fail to compile.
void mistake(const char* reason) {
    // The reason becomes the exception's message, of which the table below looks for a part.
    throw std::invalid_argument(reason);
}

TEST(Notation, MistakesAreRefused) {
    // Each notation is wrapped in a function, so that it throws inside the matcher and not while
    // the table is being built.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { filter("Poly BP", 30000); }, "outside"},
        {[] { sequence(gate = .6); }, "outside"},
        {[] { osc2(octave = 3); }, "outside"},
        {[] { osc1("Sine"); }, "no such name"},
        {[] { imprint("Growls"); }, "no such name"},
        {[] { osc1(semi = 7); }, "no such knob"},
        {[] { osc1(voices = 2.5); }, "whole number"},
        {[] { chorus(type = 2); }, "name of an option"},
        {[] { chorus(mix = "Wide"); }, "takes a number"},
        {[] { reverb(.3); }, "name of its knob"},
        {[] { ampEnv(decay = 10, 20); }, "name of its knob"},
        {[] { checkTags("Supersaw"); }, "one to three"},
        {[] { checkTags("House, Techno"); }, "kLikes"},
        {[] { checkTags("Bass, Organ"); }, "kStyles"},
        {[] { checkedStepCount("0 25"); }, "semitones"},
        {[] { checkedStepCount("0 3?"); }, "marks"},
    };
    for (const auto& [write, reason] : cases)
        EXPECT_THAT(write, testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(reason)));
}

} // namespace factory
} // namespace engine
