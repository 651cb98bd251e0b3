/*
 * Checks how presets and favourites are kept on disk by calling the library functions directly,
 * with no editor window. Tests lay out files in a new user's folders, then list them, install
 * received presets among them or toggle favourites, and compare the paths or text that result.
 * Limits, odd spellings and files that cannot be read are covered along the way.
 */
#include "editor/library/Browser.h"
#include "editor/library/Favourites.h"
#include "tests/editor/library/LibraryRig.h"

namespace test {
namespace {

using editor::install;

// GoogleTest builds a new fixture for each test, so each one starts with a NewUser of its own.
struct OnDisk : testing::Test, NewUser {};

// "My presets" comes first, and names equal but for case fall back to capitals first. Skipped are
// other extensions, a file that is nothing but an extension, and a real folder called "My
// presets", which would clash with the top one.
TEST_F(OnDisk, ShelvesAndTheirFilesAreSortedWithoutRegardToCase) {
    for (const char* folder : {"pads", "Bass", "My presets", "Pads"}) fs::create_directory(inPresets(folder));
    for (const char* file :
         {"b.veltrinox", "A.VELTRINOX", "B.veltrinox", "c.txt", ".veltrinox", "My presets/x.veltrinox"})
        store(inPresets(file), presetOf("", 0));

    const auto shelves = editor::library();
    std::vector<std::string> names;
    for (const editor::Shelf& shelf : shelves) names.push_back(shelf.name);
    EXPECT_THAT(names, ElementsAre("My presets", "Bass", "Pads", "pads"));
    EXPECT_THAT(shelves[0].files,
                ElementsAre(inPresets("A.VELTRINOX"), inPresets("B.veltrinox"), inPresets("b.veltrinox")));

    // An exact spelling wins when two folders differ only by case; otherwise "BASS" finds Bass,
    // and a category with no folder keeps its own spelling.
    for (const auto& [category, folder] :
         {std::pair{"pads", "pads"}, {"Pads", "Pads"}, {"BASS", "Bass"}, {"Keys", "Keys"}})
        EXPECT_EQ(editor::folderOf(category), inPresets(folder));
}

// Of the 210 folders 200 are listed, and the top shelf makes 201. Of the 1010 files in the top
// folder 1000 remain.
TEST_F(OnDisk, ListingsAreBounded) {
    for (int i = 0; i < 1010; ++i) store(inPresets(std::to_string(i) + ".veltrinox"), engine::asBytes("x"));
    for (int i = 0; i < 210; ++i) fs::create_directory(inPresets(std::to_string(i)));
    const auto shelves = editor::library();
    EXPECT_EQ(shelves.size(), 201u);
    EXPECT_EQ(shelves[0].files.size(), 1000u);
}

// Case and outer spaces are forgiven when matching a factory name, inner spaces are not. A name
// with nothing left after trimming means the top shelf.
TEST(ShelfNames, AreSafeAndSpelledAsTheFactorysAre) {
    for (const auto& [text, name] : {std::pair{" voices ", "Voices"},
                                     {"fx & risers", "FX & Risers"},
                                     {"FX&Risers", "FX&Risers"},
                                     {"", "My presets"},
                                     {" . .", "My presets"},
                                     {"My/Beats", "My Beats"}})
        EXPECT_EQ(editor::shelfName(text), name);
}

TEST_F(OnDisk, AReceivedPresetTakesAFreeNameUnlessItIsThereAlready) {
    shelve("Keys/Warm", presetOf("Warm", 0.1f));
    // A link to nowhere looks free to a check that follows links, yet its name is taken. The
    // preset must go on to number 3, and on the second round it is found there instead of being
    // stored as number 4.
    fs::create_symlink("nowhere", inPresets("Keys/Warm 2.veltrinox"));
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(install(presetOf("Warm", 0.3f), "keys", ""), inPresets("Keys/Warm 3.veltrinox"));

    EXPECT_EQ(install(presetOf("..", 0), "My presets", ""), inPresets("Preset.veltrinox"));
    // Bytes too short for a sound are refused before the folder is made.
    EXPECT_EQ(install(engine::Bytes(47), "Short", "Stump"), "");
    EXPECT_FALSE(fs::exists(inPresets("Short")));
    EXPECT_THAT(libraryFiles(), ElementsAre("Keys/Warm 3.veltrinox", "Keys/Warm.veltrinox", "Preset.veltrinox"));
}

// 28 letters, a two-byte "ü" and an "x" fill the 31 bytes. The " 2" needs two of them, leaving 29,
// and since half an "ü" cannot stay, the number follows the 28 letters.
TEST_F(OnDisk, ANumberedNameStillFitsTheSound) {
    const std::string start(28, 'a');
    EXPECT_EQ(install(presetOf("", 0.1f), "Keys", start + "üxyz"), inPresets("Keys/" + start + "üx.veltrinox"));
    EXPECT_EQ(install(presetOf("", 0.2f), "Keys", start + "üxyz"), inPresets("Keys/" + start + " 2.veltrinox"));
}

struct FavouritesFile : OnDisk {
    editor::Favourites favourites{4};
    const std::string file = editor::Browser::favFile();
};

// Line ends of both kinds are accepted, blank lines are skipped and reading stops at four keys, so
// "d" is lost. Toggling "a" removes just its first occurrence.
TEST_F(FavouritesFile, IsReadLenientlyUpToItsLimitAndWrittenPlainly) {
    store(favouritesFile(), engine::asBytes("a\r\n\r\nb\n\na\nc\nd"));
    favourites.load(file);
    EXPECT_THAT(favourites.keys(), ElementsAre("a", "b", "a", "c"));
    favourites.toggle("a", file);
    EXPECT_EQ(textOf(favouritesFile()), "b\na\nc\n");
}

// Each object holds its own list but merges with the file when it toggles. The other editor had
// not seen "both", so its click means adding the star, not removing the one already in the file.
TEST_F(FavouritesFile, KeepsTheStarsOfAnotherEditor) {
    editor::Favourites other{4};
    other.toggle("theirs", file);
    favourites.toggle("both", file);
    other.toggle("both", file);
    EXPECT_EQ(textOf(favouritesFile()), "theirs\nboth\n");
}

// A file of 5 MiB is too long to read. Writing the list then would wipe out keys that were never
// loaded, so the new star stays in memory only.
TEST_F(FavouritesFile, IsLeftAloneWhenItCannotBeRead) {
    constexpr std::uintmax_t kTooLong = 5 << 20;
    store(favouritesFile(), engine::asBytes("kept\n"));
    fs::resize_file(favouritesFile(), kTooLong);
    favourites.toggle("new", file);
    EXPECT_TRUE(favourites.contains("new"));
    EXPECT_EQ(fs::file_size(favouritesFile()), kTooLong);
}

} // namespace
} // namespace test
