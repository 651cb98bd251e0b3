// The factory set as a whole, read from its table.

#include "engine/morph/Bodies.h"
#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "engine/synth/Oscillators.h"

#include <gmock/gmock.h>

#include <bit>
#include <map>
#include <set>

namespace engine {
namespace {

// Checks the built-in preset table as data: block layout, rules for single presets, distance
// between presets, coverage of options, and tag totals. Row 0 is left out throughout, either
// through this span, which starts at row 1, or by loops that count from 1. An index into the span
// is therefore one less than the table row. Tests that judge a setting by its meaning convert it
// with the helper below, while the similarity test compares the stored values directly. The tests
// share no mutable state, so their order does not matter.
std::span<const Preset> sounds() {
    return presetRows().subspan(1);
}

float real(const Preset& preset, Param p) {
    return toReal(p, presetValues(preset)[index(p)]);
}

// Each block holds its played rows first, then its sequenced ones. Bass without genre covers rows
// 1 to 72 played and 73 to 104 sequenced, so the next block begins at 105. Inserting a preset
// shifts every later boundary.
TEST(FactoryTable, RowsFallIntoTheirBlocks) {
    const struct {
        Category category;
        bool genre;
        int lastPlayed, lastSequenced;
    } blocks[] = {
        {Category::Bass, false, 72, 104},   {Category::Bass, true, 159, 179}, {Category::Synth, false, 251, 283},
        {Category::Lead, false, 339, 367},  {Category::Pad, false, 439, 471}, {Category::Plucks, false, 527, 555},
        {Category::Plucks, true, 605, 630}, {Category::Fx, false, 657, 661},  {Category::Voices, false, 711, 717}};
    // Fatal on mismatch, because the loop below indexes the table up to row 717.
    ASSERT_EQ(presetCount(), 718);
    // Declared outside the block loop so that each block resumes where the last one ended, leaving
    // no gap.
    int row = 1;
    for (const auto& block : blocks) {
        for (; row <= block.lastSequenced; ++row) {
            const Preset& preset = kPresets[row];
            EXPECT_EQ(preset.category, block.category) << preset.name;
            EXPECT_EQ(preset.genre != nullptr, block.genre) << preset.name;
            EXPECT_EQ(preset.sequenced, row > block.lastPlayed) << preset.name;
        }
    }
    EXPECT_EQ(std::ranges::count_if(sounds(), [](const Preset& preset) { return preset.wave != 0; }), 80);
}

TEST(FactoryTable, BassesKeepTheirLowsMono) {
    for (const Preset& preset : sounds())
        EXPECT_TRUE(preset.category != Category::Bass || real(preset, Param::MonoLows) == 1) << preset.name;
}

TEST(FactoryTable, NoTwoSoundsAreNearlyTheSame) {
    std::vector<std::array<float, kParamCount>> values;
    for (const Preset& preset : sounds()) values.push_back(presetValues(preset));
    // Compares each unordered pair once, since b stays below a.
    for (std::size_t a = 0; a < values.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            int differences = 0;
            // Stops at the fifth difference, which is enough to pass. Master volume doesn't count,
            // so a louder copy is still a duplicate.
            for (int p = 0; p < kParamCount && differences < 5; ++p)
                differences += p != index(Param::MasterVolume) && std::abs(values[a][p] - values[b][p]) >= 0.03f;
            EXPECT_GE(differences, 5) << sounds()[a].name << " and " << sounds()[b].name;
        }
    }
}

TEST(FactoryTable, EveryOptionIsHeardSomewhere) {
    std::map<Param, std::set<int>> heard;
    std::set<int> waves, imprints;
    for (const Preset& preset : sounds()) {
        const auto note = [&](Param list, Param chosen, Param whileAboveZero) {
            // Looked up before the level test, so a list that is never audible still gets an empty
            // set and fails below instead of being skipped.
            std::set<int>& options = heard[list];
            if (real(preset, whileAboveZero) > 0) options.insert(int(real(preset, chosen)));
        };
        note(Param::FilterType, Param::FilterType, Param::FilterCutoff);
        note(Param::FilterDriveType, Param::FilterDriveType, Param::FilterDrive);
        note(Param::DistortionType, Param::DistortionType, Param::DistortionMix);
        note(Param::ChorusType, Param::ChorusType, Param::ChorusMix);
        note(Param::DelayRouting, Param::DelayRouting, Param::DelayMix);
        note(Param::ArpOrder, Param::ArpOrder, Param::SequencerMode);
        for (const OscParams& osc : kOsc) {
            // Every oscillator reports under the first one's list, so an option counts as heard
            // whichever oscillator uses it.
            note(Param::Osc1Stack, osc.stack, osc.level);
            note(Param::Osc1Spread, osc.spread, osc.level);
        }
        waves.insert(preset.wave);
        imprints.insert(preset.imprint);
    }
    for (const auto& [list, options] : heard)
        for (std::size_t option = 0; option < kParams[list].options.size(); ++option)
            EXPECT_TRUE(options.contains(int(option))) << kParams[list].name << ": " << kParams[list].options[option];
    for (int wave = 1; wave <= 16; ++wave) EXPECT_TRUE(waves.contains(wave)) << "wave " << wave;
    // Imprints are numbered from 1 in presets, hence row + 1.
    for (int row = 0; row < kNumBuiltIns; ++row) EXPECT_TRUE(imprints.contains(row + 1)) << kBuiltInNames[row];
}

TEST(FactoryTable, EveryTagFindsSomeSounds) {
    std::array<int, kStyles.size()> styles{};
    std::array<int, kLikes.size()> likes{};
    for (int row = 1; row < presetCount(); ++row) {
        const Tags tags = builtInTags(row);
        ++likes.at(int(tags.like));
        // Bit n of the mask stands for style n, so a mask of 5 adds one to styles 0 and 2.
        for (std::size_t style = 0; style < styles.size(); ++style) styles[style] += int(tags.styles >> style & 1);
    }
    EXPECT_THAT(styles, testing::Each(testing::Ge(3)));
    EXPECT_THAT(likes, testing::Each(testing::Ge(10)));
}

TEST(FactoryTable, TagsAddUpToTheirTotals) {
    std::map<std::string, int> likes;
    std::array<int, 4> byStyleCount{};
    for (int row = 1; row < presetCount(); ++row) {
        const Tags tags = builtInTags(row);
        ++likes[kLikes.at(std::size_t(tags.like))];
        // Indexed by how many styles a preset has. Four or more would make at() throw and fail the
        // test.
        ++byStyleCount.at(std::size_t(std::popcount(tags.styles)));
    }
    EXPECT_THAT(likes, testing::UnorderedElementsAre(
                           testing::Pair("Supersaw", 267), testing::Pair("Pure Synth", 222),
                           testing::Pair("Voice & Choir", 75), testing::Pair("Bells & Mallets", 56),
                           testing::Pair("Plucked", 22), testing::Pair("Woodwind", 20), testing::Pair("Strings", 15),
                           testing::Pair("Organ", 14), testing::Pair("Brass", 13), testing::Pair("Piano & Keys", 13)));
    // No preset lacks a style, and 458 + 247 + 12 gives the 717 rows counted, as do the totals
    // above. Retagging one preset usually means changing two numbers.
    EXPECT_THAT(byStyleCount, testing::ElementsAre(0, 458, 247, 12));
}

} // namespace
} // namespace engine
