/*
 * Narrows, searches and scrolls the phrase list as a user would, and holds the result against rows
 * picked straight from engine::kChops. A row is an index into that table, so the listed rows, the
 * chosen phrase and the expected values share one numbering. Filters, choice and scroll position
 * live in the player's settings, while stars go to a file that other editors share.
 */
#include "editor/library/Folders.h"
#include "platform/Files.h"
#include "tests/editor/pages/PhraseRig.h"
#include "tests/support/Scratch.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using engine::Chop;
using engine::kChops;
using testing::ElementsAre;

struct PhraseList : testing::Test, PhraseRig {
    // The rows come out in table order, so a comparison with listed() also checks the order. The
    // check for an empty result keeps a mistyped condition from matching an equally empty list.
    static std::vector<int> rowsWhere(const std::function<bool(const Chop&)>& wanted) {
        std::vector<int> rows;
        for (int row = 0; row < engine::kChopCount; ++row)
            if (wanted(kChops[row])) rows.push_back(row);
        EXPECT_FALSE(rows.empty());
        return rows;
    }
};

TEST_F(PhraseList, AStyleBringsItsGenreAndAGenreClearsTheStyle) {
    pick(Button::StyleFilter, {L"Hip-Hop", L"Trap"});
    EXPECT_EQ(listed(), rowsWhere([](const Chop& c) { return c.genre == 2 && c.style == 1; }));
    pick(Button::RoleFilter, {L"Lead"});
    const auto trapLeads =
        rowsWhere([](const Chop& c) { return c.genre == 2 && c.style == 1 && c.role == engine::ChopRole::Lead; });
    EXPECT_EQ(listed(), trapLeads);

    reopen();
    press(Button::SequencerTab);
    EXPECT_EQ(listed(), trapLeads) << "the filters stay with the project";
    pick(Button::RoleFilter, {L"All roles"});
    pick(Button::StyleFilter, {L"All styles"});
    // One entry for All styles and eight for the styles of genre 2. The menu was built before the
    // pick took effect, so Trap is still checked in it.
    EXPECT_EQ(window->menu.size(), 1U + 8) << "one genre's styles need no submenu";
    EXPECT_TRUE(entryOf(window->menu, {L"Trap"}).checked);
    EXPECT_EQ(listed(), rowsWhere([](const Chop& c) { return c.genre == 2; }));

    pick(Button::StyleFilter, {L"Drill"});
    pick(Button::GenreFilter, {L"Jazzy"});
    EXPECT_EQ(listed(), rowsWhere([](const Chop& c) { return c.genre == 3; }));
}

TEST_F(PhraseList, TheSearchLooksForOnePieceOfNameStyleAndGenre) {
    press(Button::PhrasePageDown);
    // Case does not count but order does: the text must be one unbroken run through name, style
    // and genre. This one spans the end of a style and the start of its genre, while "hip trap"
    // below finds nothing.
    search(L"TRAP hip");
    EXPECT_EQ(listed(), rowsWhere([](const Chop& c) { return c.genre == 2 && (c.style == 1 || c.style == 6); }));
    EXPECT_EQ(topLine(), 0);
    search(L"glow bass prog");
    EXPECT_THAT(listed(), ElementsAre(0));

    press(Button::FxTab);
    press(Button::SequencerTab);
    EXPECT_EQ(window->searchText(), L"glow bass prog");

    search(L"hip trap");
    EXPECT_THAT(listed(), ElementsAre());
    key(SearchKey::Down);
    click(line(0));
    EXPECT_THAT(host.played, ElementsAre());
}

TEST_F(PhraseList, ScrollingStaysInsideTheListAndChoosesNothing) {
    wheel(line(3), 1);
    EXPECT_EQ(topLine(), 0);
    wheel(line(3), -2);
    wheel({800, 230}, -1);
    EXPECT_EQ(topLine(), 6);
    key(SearchKey::PageDown);
    press(Button::PhrasePageDown);
    key(SearchKey::PageUp);
    // Two pages down and one up leave a net page of 13 lines: 6 + 13 = 19.
    EXPECT_EQ(topLine(), 19);
    wheel(line(3), -1000);
    EXPECT_EQ(topLine(), 900 - 13);
    EXPECT_EQ(chops().phrase, 0);

    // Position 1000 lies beyond the end, so the view pulls it back until the last of its 13 lines,
    // number 12, holds the last listed phrase.
    restore({.on = 1, .roleFilter = 0, .listPosition = 1000});
    EXPECT_EQ(view().phrases.phraseOnLine(12), listed().back());
}

TEST_F(PhraseList, TheChosenPhraseIsKeptInSight) {
    press(Button::PreviousPhrase);
    EXPECT_EQ(chops().phrase, 899);
    EXPECT_EQ(topLine(), 887);
    key(SearchKey::Down);
    EXPECT_EQ(chops().phrase, 0);
    EXPECT_EQ(topLine(), 0);

    restore({.on = 1, .phrase = 500});
    pick(Button::RoleFilter, {L"All roles"});
    // The list scrolls until phrase 500 is on the bottom line: 500 - 12 = 488.
    EXPECT_EQ(chops().listPosition, 488);

    // From a phrase that is not listed, the arrows lead to the ends.
    restore({.on = 1, .phrase = 0, .genreFilter = 1});
    press(Button::NextPhrase);
    EXPECT_EQ(chops().phrase, listed().front());
    restore({.on = 1, .phrase = 0, .genreFilter = 1});
    key(SearchKey::Up);
    EXPECT_EQ(chops().phrase, listed().back());
}

TEST_F(PhraseList, StarsFromTwoEditorsEndUpInOneFile) {
    OpenEditor other(system);
    other.press(Button::SequencerTab);
    other.press(Button::PhraseCard);
    other.click(star(5));
    click(star(2));
    EXPECT_THAT(host.played, ElementsAre());

    const auto file = std::filesystem::path(editor::presetFolder()).parent_path() / "Klendrum favourites.txt";
    // Names are stored in the order of starring, 5 before 2, whereas the list shows them by row.
    EXPECT_EQ(platform::asText(bytesOf(file)), std::string(kChops[5].name) + "\n" + kChops[2].name + "\n");

    reopen();
    press(Button::SequencerTab);
    press(Button::FavouritePhrases);
    EXPECT_THAT(listed(), ElementsAre(2, 5));
    click(star(0));
    EXPECT_THAT(listed(), ElementsAre(5));
}

} // namespace
} // namespace test
