/*
 * Runs the preset browser and the quick menu over a library written to disk, and checks what is
 * listed, what sounds and how many undo steps are left. Files are shelved before the browser or
 * menu opens, a click or key then loads a row, and the effect is read back from the sound, the
 * current preset, the last menu and the messages. Escape brings back the sound from before the
 * browser was opened, while Return or a double click keeps the one chosen.
 */
#include "tests/editor/library/LibraryRig.h"

namespace test {
namespace {

using engine::Category;
using engine::parseTags;
using engine::Style;

const engine::Bytes kJunk(100, 'x');

struct Browsing : LibraryTest {
    /// "My presets" then lists Bad, One and Two.
    void shelveThree() {
        // The name stored inside differs from the file's, so the tests can tell which one is
        // shown.
        shelve("Bad", kJunk);
        shelve("One", presetOf("stored name", 0.1f, "Techno"));
        shelve("Two", presetOf("stored name", 0.2f, "Pop"));
    }
    void shelveMany(int count) {
        // Starting at 10 keeps two digits, so the order by name is also the order by number.
        for (int i = 0; i < count; ++i) shelve("Mine " + std::to_string(10 + i), presetOf("", 0));
    }
    void key(SearchKey pressed) { panel->onSearchKey(pressed); }
    void clickRole(Category role) { click(editor::roleTagBox(int(role)).centre()); }
};

TEST_F(Browsing, RowsAreSortedByRoleThenNameAndFallIntoCollections) {
    shelve("Aa none", kJunk);
    shelve("Boom", presetOf("", 0, "Bass"));
    shelve("a pad", presetOf("", 0, "Pad"));
    shelve("bass/acid", presetOf("", 0));
    shelve("bass/acid line", presetOf("", 0));
    shelve("bass/Stray", presetOf("", 0, "Lead"));
    shelve("Keys/Tines", presetOf("", 0));
    browse(L"My presets");
    // The untagged acid gets its place from the bass folder. It precedes acid line, although whole
    // file names would compare the other way, space before dot, and precedes Boom because case is
    // ignored. Aa none has no role and goes last. Tines is missing since Keys is a collection of
    // its own.
    EXPECT_THAT(listed(), ElementsAre("acid", "acid line", "Boom", "Stray", "a pad", "Aa none"));

    pick(Button::Collection, {L"Keys"});
    EXPECT_THAT(outline(window->menu), ElementsAre("All collections", "Factory", "*My presets", "-", "Keys"));
    press(Button::Done);
    // Horns sorts before Keys, so a choice remembered by position would now point to Tuba.
    shelve("Horns/Tuba", presetOf("", 0));
    press(Button::PresetName);
    EXPECT_THAT(listed(), ElementsAre("Tines")) << "a new category before it leaves the choice alone";

    pick(Button::Collection, {L"Factory"});
    EXPECT_EQ(list().count(), engine::presetCount() - 1);
    press(Button::ShowAll);
    EXPECT_EQ(list().count(), engine::presetCount() - 1 + 8);
}

TEST_F(Browsing, EachFacetCountsWhatChangingItAloneWouldShow) {
    shelve("Deep", presetOf("", 0, "Bass, Techno, Pop, Organ"));
    shelve("Runner", presetOf("", 0, "Bass, Techno, Sequence"));
    shelve("Wide", presetOf("", 0, "Pad, Techno, Organ"));
    browse(L"My presets");
    clickRole(Category::Bass);
    click({100, 187 + 22 * 3}); // the gap below Pad
    EXPECT_THAT(listed(), ElementsAre("Deep", "Runner"));
    // The role counts disregard the chosen role, so Wide still counts under Pad. The other facets
    // respect it: Techno is 2 rather than 3, and Organ 1 rather than 2.
    EXPECT_THAT(list().facetCounts.roles, ElementsAre(2, 0, 0, 1, 0, 0, 0));
    EXPECT_EQ(list().facetCounts.styles[std::size_t(Style::Techno)], 2);
    EXPECT_EQ(list().facetCounts.likes[std::size_t(engine::Like::Organ)], 1);

    pick(Button::PlayedOrSequences, {L"Sequences only"});
    EXPECT_THAT(listed(), ElementsAre("Runner"));
    pick(Button::PlayedOrSequences, {L"Played and sequences"});
    click(editor::styleTagBox(int(Style::Pop)).centre());
    EXPECT_THAT(listed(), ElementsAre("Deep"));
    click(editor::styleTagBox(int(Style::Pop)).centre());
    click(editor::likeTagBox(int(engine::Like::Organ)).centre());
    EXPECT_THAT(listed(), ElementsAre("Deep"));

    search(L"TECHNO wi");
    EXPECT_THAT(listed(), IsEmpty());
    // The words may match a tag or a name, whatever their case: Techno is a tag of Wide and wi
    // starts its name. Bass is still chosen, so the list is empty while Pad counts 1.
    EXPECT_THAT(list().facetCounts.roles, ElementsAre(0, 0, 0, 1, 0, 0, 0));
    press(Button::Done);
    press(Button::PresetName);
    EXPECT_EQ(window->searchText(), L"TECHNO wi");
}

TEST_F(Browsing, EscapeRestoresSoundNameTagsAndUndoDepth) {
    shelveThree();
    const std::string mine = shelve("Keys/Mine", presetOf("", 0.7f, "Lead, House"));
    panel->onDrop(mine);
    const auto before = sound.save();
    const std::size_t depth = undoDepth();

    browse(L"My presets");
    // Row 0 is the junk file, which gives a message and loads nothing; the other two load in turn.
    for (const int row : {0, 1, 2}) click(line(row));
    EXPECT_THAT(window->messages, ElementsAre(L"That file is not a Veltrinox preset."));
    EXPECT_EQ(sound.name(), "Two");
    EXPECT_EQ(mark(), 0.2f);
    EXPECT_EQ(current().soundTags, parseTags("Pop"));

    key(SearchKey::Escape);
    EXPECT_EQ(page(), EditorPage::Synth);
    EXPECT_EQ(sound.save(), before);
    EXPECT_EQ(sound.name(), "Mine");
    EXPECT_EQ(current().presetPath, mine);
    EXPECT_EQ(current().soundTags, parseTags("Lead, House"));
    EXPECT_EQ(undoDepth(), depth);
    EXPECT_TRUE(host.inStep());
}

TEST_F(Browsing, AFileThatDoesNotLoadLeavesUndoAndRedoAlone) {
    shelveThree();
    // Two steps and one undo leave a depth of 1 on both sides, so a step pushed or withdrawn
    // because of the failed load would show.
    for (const Button button : {Button::NextPreset, Button::NextPreset, Button::Undo}) press(button);
    browse(L"My presets");
    click(line(0));
    key(SearchKey::Escape);
    EXPECT_EQ(undoDepth(), 1u);
    EXPECT_EQ(view().edits.redoDepth(), 1u);
}

TEST_F(Browsing, AllTheSoundsTriedShareOneUndoStepEvenAcrossAnUndo) {
    shelveThree();
    const auto first = sound.save();
    browse(L"My presets");
    click(line(1));
    press(Button::Undo);
    click(line(1));
    doubleClick(line(2));
    EXPECT_EQ(page(), EditorPage::Synth);
    EXPECT_EQ(mark(), 0.2f);
    // The undone try must not count, and the sounds tried after it join in one step that leads
    // straight back to the start.
    EXPECT_EQ(undoDepth(), 1u);
    press(Button::Undo);
    EXPECT_EQ(sound.save(), first);
}

TEST_F(Browsing, EscapeWithdrawsNoStepButItsOwn) {
    shelveThree();
    press(Button::NextPreset);
    browse(L"My presets");
    click(line(1));
    press(Button::Undo);
    // The browser's own step is already undone, so the one left belongs to NextPreset and Escape
    // must not take it.
    key(SearchKey::Escape);
    EXPECT_EQ(undoDepth(), 1u);
}

TEST_F(Browsing, KeysAndTheWheelMoveThroughTheListAndStopAtItsEnds) {
    shelveMany(20);
    browse(L"My presets");
    struct Move {
        SearchKey key;
        int row, top;
    };
    using enum SearchKey;
    // The list shows 14 lines. Up with no current row goes to the last one, 19, with 6 on top.
    // PageUp goes back 14 to 5, then stops at 0. PageDown from 1 reaches 15, shown on the last
    // line with 2 on top.
    for (const Move move :
         {Move{Up, 19, 6}, {Down, 19, 6}, {PageUp, 5, 5}, {PageUp, 0, 0}, {Down, 1, 0}, {PageDown, 15, 2}}) {
        key(move.key);
        EXPECT_EQ(sound.name(), "Mine " + std::to_string(10 + move.row));
        EXPECT_EQ(list().currentRow, move.row);
        EXPECT_EQ(list().topRow, move.top);
    }
    // The first turn is beside the list and does nothing. The next goes three rows, from 2 to 5,
    // and the third stops at 6, since 20 rows less 14 lines leave no more to scroll.
    wheel({300, 300}, -1);
    wheel(line(0), -1);
    EXPECT_EQ(list().topRow, 5);
    wheel(line(0), -1);
    click(line(0));
    EXPECT_EQ(sound.name(), "Mine 16");

    // The words are matched apart from each other, so mine and 9 find Mine 19 first and then Mine
    // 29.
    window->search.value().text = L"mine 9";
    key(Down);
    EXPECT_EQ(sound.name(), "Mine 19") << "a key acts on the list that was typed for, without waiting for the timer";
    EXPECT_EQ(list().topRow, 0);
    key(Return);
    EXPECT_EQ(page(), EditorPage::Synth);
    EXPECT_EQ(sound.name(), "Mine 19");
}

TEST_F(Browsing, WithAFilterSetNextVisitsEveryRowOnce) {
    shelve("0 before the factory's", presetOf("", 0.1f, "Bass"));
    shelve("After them", presetOf("", 0.2f));
    const std::string stars = "0 before the factory's.veltrinox\nAfter them.veltrinox\nFactory/" + factoryName(1) +
                              "\nFactory/" + factoryName(2);
    store(favouritesFile(), engine::asBytes(stars));
    press(Button::PresetName);
    press(Button::FavouritePresets);
    const auto rows = listed();
    ASSERT_EQ(rows.size(), 4u);
    press(Button::Done);

    std::vector<std::string> visited;
    // The sound loaded so far is not among the rows, so the first press lands on the top one and
    // four presses cover the list.
    while (visited.size() < rows.size()) {
        press(Button::NextPreset);
        visited.push_back(sound.name());
    }
    EXPECT_EQ(visited, rows);
    press(Button::NextPreset);
    EXPECT_EQ(sound.name(), rows.front());
    press(Button::PreviousPreset);
    EXPECT_EQ(sound.name(), rows.back());
}

TEST_F(Browsing, TheArrowsKeepToAnOwnCategoryAndGetPastABadFile) {
    shelveThree();
    panel->onDrop(inPresets("One.veltrinox"));
    for (const bool filtered : {false, true}) {
        if (filtered) browse(L"My presets");
        window->messages.clear();
        // The second press reaches Bad after the wrap, reports it and leaves Two playing. The
        // third has to go on from Bad, not from Two, or it would meet the same file again.
        for (const char* name : {"Two", "Two", "One"}) {
            press(Button::NextPreset);
            EXPECT_EQ(sound.name(), name);
        }
        EXPECT_EQ(window->messages.size(), 1u);
    }
}

TEST_F(Browsing, AStarIsStoredByPathOrFactoryNameAndLoadsNothing) {
    shelve("My top", presetOf("", 0.1f));
    shelve("Keys/My deep", presetOf("", 0.1f));
    press(Button::PresetName);
    for (const wchar_t* name : {L"my top", L"my deep"}) {
        search(name);
        // Presets without a role sort last, so the test's own one is on the last line however many
        // factory names match.
        click(starOnLine(list().count() - 1));
    }
    search(L"");
    const std::string factory = list().at(0).name;
    pickOnLine(0, {L"Add to favourites"});
    EXPECT_EQ(window->menu.size(), 1u);
    EXPECT_EQ(textOf(favouritesFile()), "My top.veltrinox\nKeys/My deep.veltrinox\nFactory/" + factory + "\n");
    EXPECT_EQ(sound.name(), "Init");

    reopen();
    press(Button::PresetName);
    press(Button::FavouritePresets);
    pickOnLine(1, {L"Remove from favourites"});
    EXPECT_THAT(listed(), ElementsAre(factory, "My top"));
}

TEST_F(Browsing, TheTagMenuChangesOnlyTheTagsOfAFile) {
    const engine::Bytes soundBytes = editor::StoredPreset(presetOf("", 0.1f)).sound;
    const std::string path =
        shelve("Mine", engine::presetFile(soundBytes, {"From", "kept", "too", "Bass, Pop, Organ"}));
    browse(L"My presets");
    click(line(0));
    // Each edit starts from the result of the one before. A role replaces the old one and stays
    // when picked again, styles switch on and off, and a new likeness takes the place of the last
    // but is dropped when picked twice. The tags are written in a fixed order, which is why Trance
    // comes before Pop.
    const std::pair<std::vector<std::wstring>, const char*> edits[] = {
        {{L"Role", L"Bass"}, "Bass, Pop, Organ"},           {{L"Role", L"Pad"}, "Pad, Pop, Organ"},
        {{L"Style", L"Trance"}, "Pad, Trance, Pop, Organ"}, {{L"Style", L"Pop"}, "Pad, Trance, Organ"},
        {{L"Sounds like", L"Brass"}, "Pad, Trance, Brass"}, {{L"Sounds like", L"Brass"}, "Pad, Trance"},
        {{L"Plays a sequence"}, "Pad, Trance, Sequence"},
    };
    for (const auto& [titles, tags] : edits) {
        pickOnLine(0, titles);
        // Comparing whole files shows that the sound and the three other texts are left as they
        // were.
        EXPECT_EQ(bytesOf(path), engine::presetFile(soundBytes, {"From", "kept", "too", tags})) << tags;
        EXPECT_EQ(current().soundTags, parseTags(tags));
    }
    pickOnLine(0, {L"Show the file"});
    EXPECT_THAT(outline(window->menu), ElementsAre("Add to favourites", "-", "Role", "Style", "Sounds like",
                                                   "*Plays a sequence", "-", "Show the file"));
    EXPECT_TRUE(entryOf(window->menu, {L"Role", L"Pad"}).checked);
    EXPECT_THAT(system.revealedFiles, ElementsAre(path));
}

TEST_F(Browsing, APackOrAFileTooLongToReadWholeIsNotTagged) {
    const engine::Bytes pack = engine::packFile({presetOf("Inside", 0)}, {});
    const std::string packPath = shelve("A pack", pack), longPath = shelve("Long", presetOf("", 0));
    fs::resize_file(longPath, editor::kLargestPresetFile + 1);
    browse(L"My presets");
    for (const int row : {0, 1}) pickOnLine(row, {L"Plays a sequence"});
    EXPECT_EQ(bytesOf(packPath), pack);
    // Tagging writes the file anew, so doing it from the part that was read would cut it short.
    EXPECT_EQ(fs::file_size(longPath), editor::kLargestPresetFile + 1);
}

using QuickMenu = LibraryTest;

TEST_F(QuickMenu, LoadsAFactoryPresetWholeButForTheModWheelsTarget) {
    const int row = firstFactoryRow();
    const std::wstring name = platform::wideText(factoryName(row));
    host.automate(Param::ModWheelTarget, 1);
    panel->onDrop(shelve("Mine", presetOf("", 0.9f)));
    pick(Button::QuickMenu, {L"Bass", L"Sounds", name});

    const auto expected = std::make_unique<engine::Instrument>();
    expected->loadPreset(row);
    expected->loadPresetExtras(row);
    // The wheel's target is the one value that stays as the user had it.
    expected->setChoice(Param::ModWheelTarget, 1);
    EXPECT_EQ(sound.save(), expected->save());
    EXPECT_EQ(current().soundTags, engine::builtInTags(row));
    EXPECT_EQ(view().generator.kind(), Category::Bass);
    EXPECT_TRUE(host.inStep());

    pick(Button::QuickMenu, {L"Init"});
    // The menu kept in the window was built before Init was loaded, so it still marks the factory
    // preset and the path to it.
    EXPECT_TRUE(entryOf(window->menu, {L"Bass"}).checked);
    EXPECT_TRUE(entryOf(window->menu, {L"Bass", L"Sounds"}).checked);
    EXPECT_TRUE(entryOf(window->menu, {L"Bass", L"Sounds", name}).checked);
    EXPECT_FALSE(entryOf(window->menu, {L"My presets"}).checked);
    EXPECT_EQ(sound.name(), "Init");
    // The drop, the factory preset and Init make three steps; automation makes none.
    EXPECT_EQ(undoDepth(), 3u);
}

TEST_F(QuickMenu, PutsOwnPresetsUnderTheirRoleOrTheirCategory) {
    press(Button::QuickMenu);
    EXPECT_THAT(outline(entryOf(window->menu, {L"My presets"}).children), ElementsAre("(Use Save to add one)"));
    EXPECT_TRUE(entryOf(window->menu, {L"Share a category as a file"}).disabled);

    shelve("Bass/Low", presetOf("", 0.1f));
    shelve("Keys/Tines", presetOf("", 0.2f));
    // An empty folder is a category too, but there is nothing in it to share.
    fs::create_directory(inPresets("Later"));
    pick(Button::QuickMenu, {L"Keys", L"Tines"});
    EXPECT_EQ(mark(), 0.2f);
    // Bass is the name of a role, so the folder appears inside that role's menu, where Keys gets
    // an entry of its own.
    pick(Button::QuickMenu, {L"Bass", L"Your own", L"Low"});
    EXPECT_EQ(mark(), 0.1f);

    pick(Button::QuickMenu, {L"Share a category as a file", L"Keys"});
    EXPECT_EQ(window->saveRequest.name, "Keys");
    EXPECT_THAT(outline(window->menu),
                ElementsAre("Init", "-", "*Bass", "Synth", "Lead", "Pad", "Plucks", "FX & Risers", "Voices", "-",
                            "My presets", "Keys", "Later", "-", "Share this preset as a file...",
                            "Share a category as a file", "Copy preset as text", "Paste preset from text",
                            "Add presets from a file...", "Open the presets folder"));
    EXPECT_THAT(outline(entryOf(window->menu, {L"Later"}).children), ElementsAre("(Empty)"));
    EXPECT_THAT(outline(entryOf(window->menu, {L"Share a category as a file"}).children), ElementsAre("Bass", "Keys"));
    EXPECT_EQ(outline(entryOf(window->menu, {L"Bass"}).children).back(), "*Your own");
}

} // namespace
} // namespace test
