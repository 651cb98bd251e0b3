/*
 * Checks how tags turn into text and back, which tags factory sounds get, and how the browser
 * filters by them. `kLead` is the sound that most checks share: it is written, parsed back and
 * then matched against filters. Within one facet any chosen tag is enough, but all facets and all
 * search words must match together.
 */
#include "engine/presets/Browse.h"
#include "engine/presets/Presets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Tags kLead{Category::Lead, tagBit(Style::DrumAndBass) | tagBit(Style::Pop), Like::Supersaw, true};

TEST(Tags, AreWrittenInOrderAndReadForgivingly) {
    EXPECT_EQ(tagsText(kLead), "Lead, Drum & Bass, Pop, Supersaw, Sequence");
    EXPECT_EQ(tagsText({}), "");
    // Case, blanks and empty items do not matter, and Gothic adds nothing. Of the three roles the
    // middle one is kept, so neither the first nor the last in the text wins; of the two likes it
    // is Supersaw.
    EXPECT_EQ(parseTags("organ,Bass, lead ,POP,,Gothic,sequence,\tPad,Supersaw,drum & bass"), kLead);
    EXPECT_EQ(parseTags(""), Tags{});
}

TEST(Tags, FactorySoundsTakeTheirRoleFromTheirRow) {
    EXPECT_EQ(builtInTags(0), Tags{Category::Synth});
    // Only "House, Organ" is written in the tag table; Bass comes from the category of the row.
    EXPECT_EQ(tagsText(builtInTags(presetNamed("House Organ"))), "Bass, House, Organ");
    EXPECT_EQ(builtInTags(-1), Tags{});
    EXPECT_EQ(builtInTags(presetCount()), Tags{});
}

TEST(Browse, EveryFacetAndEveryWordMustMatch) {
    const struct {
        BrowseFilter filter;
        bool passes;
        // The facet that alone stands in the way: with it left out of the match, the sound passes.
        Facet rescuedBy = Facet::None;
    } cases[] = {
        {{}, true},
        {{.roles = tagBit(Category::Lead) | tagBit(Category::Pad)}, true},
        {{.roles = tagBit(Category::Pad)}, false, Facet::Role},
        {{.styles = tagBit(Style::Pop) | tagBit(Style::Techno)}, true},
        {{.styles = tagBit(Style::Techno)}, false, Facet::Style},
        {{.likes = tagBit(Like::Organ)}, false, Facet::Like},
        {{.sequences = SequenceChoice::SequencesOnly}, true},
        {{.sequences = SequenceChoice::PlayedOnly}, false},
        {{.favouritesOnly = true}, false},
        {{.search = " DRUM  bass clai"}, true},
        {{.search = "drum house"}, false},
        {{.search = "éclair"}, false},
    };
    // Each filter runs four times, once in full and once without each facet. A Pad filter fails on
    // this Lead sound except when Role is left out. Search words may be parts of words from the
    // name or the tags, and a small é does not find the capital one.
    for (const auto& [filter, passes, rescuedBy] : cases)
        for (const Facet leftOut : {Facet::None, Facet::Role, Facet::Style, Facet::Like})
            EXPECT_EQ(browseMatch("Éclair", kLead, false, filter, leftOut),
                      passes || (leftOut == rescuedBy && leftOut != Facet::None));

    // Even a filter with all role bits set does not let a sound without a role through.
    EXPECT_FALSE(browseMatch("Untagged", {}, true, {.roles = ~0U}));
    EXPECT_TRUE(browseMatch("Untagged", {}, true, {.favouritesOnly = true}));
}

} // namespace
} // namespace engine
