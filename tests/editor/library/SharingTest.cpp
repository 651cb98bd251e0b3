/*
 * Drives a whole editor through its menus, name field and file drops, then checks what reached the
 * disk, the sound, the status line and the message boxes. The Saving tests write into the preset
 * library, and the Sharing tests pass files, packs and clipboard text between the editor and a
 * desk folder outside that library. Answers for file dialogs go into window->paths before the
 * click that asks for them. Several tests take a snapshot of a folder before an action and compare
 * it afterwards, so a stray or altered file shows up as well as a missing one.
 */
#include "editor/Surface.h"
#include "engine/morph/Bodies.h"
#include "platform/Gdiplus.h"
#include "platform/Services.h"
#include "tests/editor/library/LibraryRig.h"
#include "tests/support/FullDisk.h"

namespace test {
namespace {

// Expected both when a save into the library fails and when a preset cannot be written to a path
// chosen in a file dialog.
constexpr const wchar_t* kNotSaved = L"The preset could not be saved there. Try another folder.";
constexpr const wchar_t* kNoPreset = L"That file is not a Veltrinox preset.";

// Reads the name field straight from the saved bytes, independently of what name() reports. The
// bytes must reach at least kNameOffset plus kNameSize, and the result can be used as a C string
// only while the field holds a terminating zero.
std::array<char, engine::Instrument::kNameSize> peekName(const engine::Bytes& sound) {
    std::array<char, engine::Instrument::kNameSize> field{};
    std::copy_n(sound.begin() + engine::Instrument::kNameOffset, field.size(), field.begin());
    return field;
}

// value() throws when no preset was read, so a missing or broken file ends the test here rather
// than giving empty tags to compare.
engine::PresetMeta metaOf(const std::string& path) {
    return editor::readPreset(path).value().meta;
}

using Saving = LibraryTest;

// The category and tags of a saved file depend on where it goes. Dropping a preset tagged "Lead,
// Pop", switching the sequencer on and saving in Bass gives "Bass, Pop, Sequence": the Lead tag
// makes way for Bass and Sequence is added. The slash in "Low/er" becomes a space, so the name
// cannot create a folder.
TEST_F(Saving, StoresTheSoundUnderItsNameWithItsCategoryAndTags) {
    panel->onDrop(shelve("Keys/Tines", presetOf("", 0.1f, "Lead, Pop")));
    host.automate(Param::Sequencer, 1);
    saveAs(L"Bass", L"Low/er");
    EXPECT_THAT(outline(window->menu),
                ElementsAre("My presets", "-", "Bass", "Synth", "Lead", "Pad", "Plucks", "FX & Risers", "Voices", "-",
                            "*Keys", "-", "New category...", "Save as a file somewhere else..."));
    const std::string path = inPresets("Bass/Low er.veltrinox");
    EXPECT_EQ(sound.name(), "Low er");
    EXPECT_EQ(bytesOf(path), engine::presetFile(sound.save(), {"Bass", "", "", "Bass, Pop, Sequence"}));
    EXPECT_EQ(status(), L"Saved in Bass. Find it in the preset menu");

    // This name is taken by the preset dropped above, which is replaced without a second file. The
    // tags have Lead again instead of the Bass from the save before.
    saveAs(L"Keys", L"Tines");
    EXPECT_EQ(metaOf(inPresets("Keys/Tines.veltrinox")).tags, "Lead, Pop, Sequence");

    // A file saved outside the library still records Keys as its category, although the editor
    // itself now counts it under "My presets". The library listing must stay as it was.
    const ScratchFolder elsewhere;
    window->paths = {elsewhere / "Away.veltrinox"};
    pick(Button::Save, {L"Save as a file somewhere else..."});
    EXPECT_EQ(metaOf(elsewhere / "Away.veltrinox").category, "Keys");
    EXPECT_EQ(current().presetPath, elsewhere / "Away.veltrinox");
    EXPECT_EQ(current().categoryNow(), "My presets");
    EXPECT_THAT(libraryFiles(), ElementsAre("Bass/Low er.veltrinox", "Keys/Tines.veltrinox"));
}

// Both names are asked for before anything is created, so giving up at either one leaves no empty
// folder behind.
TEST_F(Saving, ANewCategoryIsMadeOnlyWithItsFirstPreset) {
    saveAs(L"New category...", L"Never");
    // "My presets", a line, seven factory categories, a line and two commands make 12. With a
    // category of the user's own there would be another group and another line, as in the 14
    // entries of the test before.
    EXPECT_EQ(window->menu.size(), 12u) << "one line before the commands";
    // Trimming the spaces and dots leaves no preset name, so the category "Never" is not made. The
    // "../" that follows fails in the same way as a category name, which gives the second beep.
    enter(L" .. ");
    saveAs(L"New category...", L"../");
    EXPECT_EQ(system.beeps, 2);
    EXPECT_FALSE(window->typing);
    EXPECT_TRUE(fs::is_empty(editor::presetFolder()));

    browse(L"My presets");
    // Typed categories are matched without regard to case. "bass" lands in the factory spelling
    // Bass, "My presets" means the top folder rather than a new one, and "süß" joins the "Süß"
    // made one round earlier.
    for (const auto& [category, name] :
         {std::pair{L"bass", L"A"}, {L"My presets", L"B"}, {L"Süß", L"C"}, {L"süß", L"D"}}) {
        saveAs(L"New category...", category);
        enter(name);
    }
    EXPECT_THAT(libraryFiles(), ElementsAre("B.veltrinox", "Bass/A.veltrinox", "Süß/C.veltrinox", "Süß/D.veltrinox"));
    EXPECT_THAT(listed(), ElementsAre("A", "B"));
}

// 31 bytes of a name fit in a sound, so " first" and " second" are both cut off and leave the same
// 31 letters. The second save must then refuse, because the user never typed the name of the file
// it would replace.
TEST_F(Saving, ANameThatHadToBeCutReplacesNothing) {
    const std::wstring start(31, L'x');
    saveAs(L"My presets", start + L" first");
    const auto before = filesUnder(editor::presetFolder());
    ASSERT_EQ(before.size(), 1u);

    // Changes the sound so that a wrongly replaced file would differ in its bytes and not slip
    // through the comparison.
    host.automate(Param::SubLevel, 1);
    saveAs(L"My presets", start + L" second");
    EXPECT_EQ(system.beeps, 1);
    EXPECT_EQ(filesUnder(editor::presetFolder()), before);
    // Only a trailing space is dropped here, which does not count as cutting. The typed name
    // really is that of the existing file, so it may be replaced.
    saveAs(L"My presets", start + L" ");
    EXPECT_NE(filesUnder(editor::presetFolder()), before);
}

// Prepares a saved preset, a star, a chosen collection and a pack on the desk, then tries to
// change each of them while nothing can be written. An existing file has to survive a failed
// overwrite with its old bytes.
TEST_F(Saving, OnAFullDiskEveryFileStaysAsItWas) {
    saveAs(L"My presets", L"Precious");
    browse(L"My presets");
    click(starOnLine(0));
    pick(Button::Collection, {L"All collections"});
    const ScratchFolder desk;
    store(desk / "Pack.veltrinox", engine::packFile({presetOf("Gift", 0.5f)}, {}));
    host.automate(Param::SubLevel, 1);
    const auto before = filesUnder(platform::documents()), deskBefore = filesUnder(desk.path());

    std::wstring afterSaving;
    {
        // The disk counts as full only while this object lives, so all the failing actions belong
        // inside the block.
        const FullDisk full;
        saveAs(L"My presets", L"Precious");
        // Kept now because the later actions put their own text in the status line.
        afterSaving = status();
        click(starOnLine(0));
        pick(Button::Collection, {L"My presets"});
        pickOnLine(0, {L"Role", L"Pad"});
        // One answer for each of the three dialogs, in the order they open. The two shares try to
        // overwrite the pack, and the last step then reads that same pack and finds it intact, but
        // can store none of its presets.
        window->paths = {desk / "Pack.veltrinox", desk / "Pack.veltrinox", desk / "Pack.veltrinox"};
        press(Button::SharePreset);
        pick(Button::ShareCategory, {L"My presets"});
        press(Button::AddFromFile);
    }
    EXPECT_EQ(filesUnder(platform::documents()), before);
    EXPECT_EQ(filesUnder(desk.path()), deskBefore);
    EXPECT_EQ(afterSaving, L"");
    // In order: saving, changing the role, sharing the preset and sharing the category. Neither
    // the star nor the choice of collection brings up a message.
    EXPECT_THAT(window->messages,
                ElementsAre(kNotSaved, L"That preset could not be changed. Is its folder read-only?", kNotSaved,
                            L"The category could not be saved there. Try another folder."));
    EXPECT_THAT(status(), testing::StartsWith(L"0 presets added"));
    EXPECT_THAT(system.revealedFiles, IsEmpty());
}

// "é" takes two bytes in UTF-8, so 30 letters and an "é" need 32 bytes where 31 fit. Cutting by
// bytes alone would leave half a character, so the whole of it goes.
TEST_F(Saving, ANameIsCutBeforeACharacterThatDoesNotFit) {
    const std::string kept(30, 'a'), longer = kept + "\u00e9";
    const auto nameInSound = [&] {
        const auto field = peekName(sound.save());
        return std::string(field.data());
    };
    saveAs(L"My presets", platform::wideText(longer));
    EXPECT_EQ(sound.name(), kept);
    // A file that is already in the library keeps its longer file name; only the name held in the
    // sound is cut. The raw field is checked too, since name() alone would not show what gets
    // saved.
    panel->onDrop(shelve("Keys/" + longer, presetOf(longer, 0.2f)));
    EXPECT_EQ(current().presetPath, inPresets("Keys/" + longer + ".veltrinox"));
    EXPECT_EQ(sound.name(), kept);
    EXPECT_EQ(nameInSound(), kept);
}

// The new name may take effect only after the file has been written. The title is compared as
// pixels, because the sound could have its old name back while the top bar still shows "Lost".
TEST_F(Saving, AFailedSaveLeavesTheSoundItsName) {
    saveAs(L"My presets", L"Precious");
    const Area title = editor::px(view().navigation.box(Button::PresetName));
    const auto titlePixels = [&] {
        const Gdiplus::Bitmap shown = frame();
        std::vector<Gdiplus::Color> pixels;
        for (int y = title.y; y < title.y + title.h; ++y)
            for (int x = title.x; x < title.x + title.w; ++x) pixels.push_back(shown.GetPixel(x, y));
        return pixels;
    };
    const auto shownBefore = titlePixels();

    const ScratchFolder elsewhere;
    {
        const FullDisk full;
        saveAs(L"My presets", L"Lost");
        window->paths = {elsewhere / "Away.veltrinox"};
        pick(Button::Save, {L"Save as a file somewhere else..."});
    }
    EXPECT_THAT(window->messages, ElementsAre(kNotSaved, kNotSaved));
    EXPECT_EQ(sound.name(), "Precious");
    EXPECT_EQ(current().presetPath, inPresets("Precious.veltrinox"));
    // Compared inside EXPECT_TRUE so that a failure prints this note instead of pixel values.
    EXPECT_TRUE(titlePixels() == shownBefore) << "the top bar shows another name";
}

// drop() hands over a file from outside the library, which makes the editor add a copy. Presets
// made with shelve() already lie in the library and are merely opened.
struct Sharing : LibraryTest {
    void drop(const std::string& name, const engine::Bytes& file) {
        store(desk / name, file);
        panel->onDrop(desk / name);
    }

    ScratchFolder desk;
};

TEST_F(Sharing, ASharedPresetArrivesInItsCategoryBesideItsNamesake) {
    panel->onDrop(shelve("Keys/Tines", presetOf("", 0.1f, "Lead, Pop")));
    EXPECT_EQ(status(), L"") << "a file in the library is only opened";
    // Makes the shared sound differ from the Tines on disk. An identical one would be recognised
    // as already there and would not get a second file.
    host.automate(Param::SubLevel, 1);
    window->paths = {desk / "Tines.veltrinox"};
    pick(Button::QuickMenu, {L"Share this preset as a file..."});
    EXPECT_EQ(window->saveRequest.folder, platform::desktop());
    EXPECT_EQ(window->saveRequest.name, "Tines");
    EXPECT_THAT(system.revealedFiles, ElementsAre(desk / "Tines.veltrinox"));
    EXPECT_EQ(current().presetPath, inPresets("Keys/Tines.veltrinox"));

    // Clears the sound first, so the mark and the tags checked below can have come only from the
    // dropped file.
    pick(Button::QuickMenu, {L"Init"});
    panel->onDrop(desk / "Tines.veltrinox");
    EXPECT_EQ(status(), L"Added to Keys. It is in the preset menu");
    // "Tines 2" sorts before "Tines" because a space comes before the dot of the extension.
    EXPECT_THAT(libraryFiles(), ElementsAre("Keys/Tines 2.veltrinox", "Keys/Tines.veltrinox"));
    EXPECT_EQ(sound.name(), "Tines 2");
    EXPECT_EQ(mark(), 1);
    EXPECT_EQ(current().soundTags, engine::parseTags("Lead, Pop"));
}

// Preset A says "Old home" but lies in Keys, and the folder decides: A comes back from the pack
// with Keys as its category. The directory with a preset's extension cannot be read as a file and
// is left out of the count.
TEST_F(Sharing, APackCarriesWhatCanBeReadOfACategory) {
    shelve("Keys/A", presetOf("A", 0.1f, "Pad", "Old home"));
    shelve("Keys/B", presetOf("B", 0.2f, "Pop", "Keys"));
    fs::create_directory(inPresets("Keys/Not a file.veltrinox"));
    press(Button::PresetName);
    window->paths = {desk / "Keys.veltrinox"};
    pick(Button::ShareCategory, {L"Keys"});
    EXPECT_EQ(status(), L"2 presets in one file: whoever drops it on Veltrinox gets the whole category");

    // With A gone and B still in place, the pack writes A again and recognises B. The status
    // counts both, since both are in the library afterwards.
    fs::remove(inPresets("Keys/A.veltrinox"));
    panel->onDrop(desk / "Keys.veltrinox");
    EXPECT_EQ(status(), L"2 presets added to Keys. They are in the preset menu");
    EXPECT_THAT(libraryFiles(), ElementsAre("Keys/A.veltrinox", "Keys/B.veltrinox"));
    EXPECT_EQ(bytesOf(inPresets("Keys/A.veltrinox")), presetOf("A", 0.1f, "Pad", "Keys"));
    EXPECT_EQ(list().at(list().currentRow).name, "A");
}

// Names and categories inside a pack are input from elsewhere and must not steer a write out of
// the chosen category folder. Of the seven entries six load, among them names with broken UTF-8,
// with path parts and without a terminating zero; the 200 letters do not.
TEST_F(Sharing, AHostilePackOnlyAddsWhatLoadsAndOnlyToThePresets) {
    engine::Bytes unterminated = presetOf("", 0.5f);
    std::fill_n(unterminated.begin() + engine::Instrument::kNameOffset, engine::Instrument::kNameSize, 'A');
    const std::vector<engine::PackEntry> entries{presetOf("\xff\xed\xa0\x80 \xc3", 0.1f),
                                                 presetOf("../../Favourites.txt", 0.2f),
                                                 presetOf("/tmp/x", 0.3f),
                                                 presetOf("..", 0.4f),
                                                 unterminated,
                                                 presetOf("Mine", 0.6f),
                                                 engine::Bytes(200, 'j')};
    // Two presets that share a name with a packed one but differ in sound, in the top folder and
    // in x. Both must keep their bytes when the pack arrives there.
    shelve("Mine", presetOf("Mine", 0.9f));
    shelve("x/Mine", presetOf("Mine", 0.9f));
    store(favouritesFile(), engine::asBytes("Mine.veltrinox\n"));
    press(Button::PresetName);

    const fs::path home = platform::documents();
    // Each category with the folder it has to end in: path parts are stripped, and ".." leaves
    // nothing, which means the top folder.
    const std::pair<const char*, const char*> categories[] = {
        {"../../y", "y/"}, {"/x", "x/"}, {"..", ""}, {"\xf8\x88", "\xf8\x88/"}};
    for (const auto& [category, folder] : categories) {
        SCOPED_TRACE(category);
        const auto before = filesUnder(home);
        const engine::Bytes pack = engine::packFile(entries, {category, "", "", ""});
        drop("Pack.veltrinox", pack);
        EXPECT_THAT(status(), testing::StartsWith(L"6 presets added to "));

        const auto after = filesUnder(home);
        // Compares names together with contents, so this also fails if an existing file was
        // overwritten. std::ranges::includes needs both sides sorted.
        EXPECT_TRUE(std::ranges::includes(after, before));
        EXPECT_EQ(after.size(), before.size() + 6);
        // Joining an empty part gives the parent path a trailing slash, which the expected folder
        // has as well; without it the two paths would not compare equal.
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(before.contains(name) || (home / name).parent_path() / "" == inPresets(folder)) << name;
        // Dropping the same pack again adds nothing, because each of its presets is found to be
        // there already.
        drop("Pack.veltrinox", pack);
        EXPECT_EQ(filesUnder(home), after);
    }
    EXPECT_THAT(window->messages, IsEmpty());
    frame(); // with such names in the title, the list and the hint line
}

// Covers plain text, a pack short of its last byte, a pack with no entries and a well-formed pack
// in which no entry loads. The file that was never stored gets a message of its own, as it fails
// at reading.
TEST_F(Sharing, AFileThatIsNoPresetChangesNothing) {
    const auto before = sound.save();
    engine::Bytes cutPack = engine::packFile({presetOf("A", 0.1f), presetOf("B", 0.2f)}, {});
    cutPack.pop_back();
    const engine::Bytes junk =
        engine::packFile({engine::Bytes(200, 'j'), engine::Bytes(48, 'k')}, {"Junk", "", "", ""});
    for (const engine::Bytes& file : {engine::Bytes(300, 'x'), cutPack, engine::packFile({}, {}), junk})
        drop("Bad.veltrinox", file);
    panel->onDrop(desk / "Gone.veltrinox");
    EXPECT_THAT(window->messages,
                ElementsAre(kNoPreset, kNoPreset, kNoPreset, kNoPreset, L"That file could not be read."));
    EXPECT_EQ(status(), L"") << "nothing was added";
    EXPECT_TRUE(fs::is_empty(editor::presetFolder()));
    EXPECT_EQ(sound.save(), before);
    EXPECT_EQ(undoDepth(), 0u);
}

TEST_F(Sharing, ASoundTravelsAsTextInsideAChatMessage) {
    panel->onDrop(shelve("Sent", presetOf("", 1)));
    pick(Button::QuickMenu, {L"Copy preset as text"});
    // Copied out because the loop below overwrites the clipboard.
    const std::string line = system.clipboard;
    panel->onDrop(shelve("Other", presetOf("", 0)));
    host.automate(Param::ModWheelTarget, 1);

    // Text without the marker, a line short of its last five characters, and a complete line in
    // the middle of a chat message. The first two bring up one message each, and the last is found
    // and loaded.
    for (const std::string& text :
         {std::string("hello"), line.substr(0, line.size() - 5), "try this: " + line + " !"}) {
        system.clipboard = text;
        pick(Button::QuickMenu, {L"Paste preset from text"});
    }
    EXPECT_THAT(window->messages, ElementsAre(L"Copy some preset text first. It starts with Veltrinox:",
                                              L"That preset text is incomplete, or it was made by a newer Veltrinox."));
    EXPECT_EQ(status(), L"Pasted. Use Save to keep it in your presets");
    EXPECT_EQ(sound.name(), "Sent");
    EXPECT_EQ(mark(), 1);
    // The name and the mark come from the text, while the target set just before the paste is
    // still in force after it.
    EXPECT_EQ(sound.choice(Param::ModWheelTarget), 1);
    EXPECT_EQ(current().presetPath, "");
    // The two drops and the good paste make three steps; the two refused texts add none.
    EXPECT_EQ(undoDepth(), 3u);
}

// Flipping one bit of a cell and renaming the imprint makes it differ from the built-in it was
// copied from. With Morph switched on the sound depends on it, so copying is refused and the
// clipboard keeps its old content.
TEST_F(Sharing, AnOwnRecordingIsTooBigForText) {
    engine::Imprint own = engine::builtInImprint(0);
    own.setName("My own");
    own.cells[0] ^= 1;
    sound.imprint.set(own);
    host.automate(Param::MorphMode, 1);
    system.clipboard = "kept";
    pick(Button::QuickMenu, {L"Copy preset as text"});
    EXPECT_THAT(window->messages, ElementsAre(testing::StartsWith(L"This sound plays a Morph instrument")));
    EXPECT_EQ(system.clipboard, "kept");
}

} // namespace
} // namespace test
