/*
 * Checks the settings file, the standard folders, the clock arithmetic and the opening of folders,
 * with HOME as the stage. Files put there by the tests play the other host, the desktop's
 * associations and the file manager. Work passed to another process is awaited through the file it
 * writes.
 */
#include "platform/Services.h"

#include "platform/Files.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/Process.h"
#include "tests/support/Scratch.h"

#include <climits>

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing::HasSubstr;

fs::path home() {
    return std::getenv("HOME");
}

void put(const fs::path& file, const std::string& text) {
    create_directories(file.parent_path());
    test::store(file, asBytes(text));
}

std::string textOf(const fs::path& file) {
    return std::string(asText(test::bytesOf(file)));
}

struct Settings : testing::Test {
    // One test puts a directory in the place of the file, and remove_all clears away either.
    ~Settings() override { remove_all(file); }
    const fs::path file = home() / ".config/veltrinox/settings.ini";
};

TEST_F(Settings, AreKeptInAFileThatOtherHostsShare) {
    EXPECT_EQ(setting("Skin", 2), 2);
    remember("CC 1f 3", -1);
    EXPECT_EQ(setting("CC 1f 3", 5), -1);

    // Stands for another host that changed the file in the meantime. Its lines must survive the
    // next remember and be read afterwards.
    put(file, textOf(file) + "Veltrinox.Skin=7\nVeltrinox.Hints=yes\n");
    remember("Scale", 150);
    EXPECT_EQ(setting("Skin", 0), 7);
    // A value that is there but is no number reads as 0, not as the fallback of 1.
    EXPECT_EQ(setting("Hints", 1), 0);
    EXPECT_THAT(textOf(file), AllOf(HasSubstr("Veltrinox.CC 1f 3=-1\n"), HasSubstr("Veltrinox.Scale=150\n")));
}

TEST_F(Settings, HoldWhileTheFileCannotBeWrittenAndOutliveAGarbledOne) {
    // A directory at the path of the file makes writing fail, so the 9 can only come from memory.
    // Once the path is free, the next remember writes it out along with the new value.
    create_directories(file);
    remember("Controller", 9);
    EXPECT_EQ(setting("Controller", 0), 9);

    remove(file);
    put(file, "\xFF garbage");
    remember("Keyboard", 1);
    EXPECT_THAT(textOf(file), AllOf(HasSubstr("Veltrinox.Controller=9"), HasSubstr("Veltrinox.Keyboard=1")));
}

// HOME must hold neither folder at the start, as each check depends on what has been created so
// far.
TEST(Services, FoldersFallBackToDocumentsAndThenHome) {
    EXPECT_EQ(documents(), home());
    EXPECT_EQ(desktop(), home());
    create_directory(home() / "Documents");
    EXPECT_EQ(documents(), home() / "Documents");
    EXPECT_EQ(desktop(), home() / "Documents");
    create_directory(home() / "Desktop");
    EXPECT_EQ(desktop(), home() / "Desktop");
}

TEST(Services, TimesCompareAcrossTheClocksWrap) {
    const int start = ticks();
    EXPECT_TRUE(test::waitUntil([&] { return ticksSince(start) >= 5; }));

    test::FakeSystem system;
    system.now = INT_MAX - 100;
    // The sum passes INT_MAX and wraps to INT_MIN + 5899, so at INT_MIN + 6000 the deadline is 101
    // ticks past.
    const int deadline = ticksAfter(6000);
    EXPECT_EQ(ticksSince(deadline), -6000);
    system.now = INT_MIN + 6000;
    EXPECT_EQ(ticksSince(deadline), 101);
}

TEST(Services, AFolderReachesTheFileManagerWhateverItsName) {
    const fs::path opened = home() / "opened", manager = home() / "manager";
    put(manager, "#!/bin/sh\nprintf %s \"$1\" > " + opened.string() + "\n");
    permissions(manager, fs::perms::owner_all);
    put(home() / ".local/share/applications/manager.desktop",
        "[Desktop Entry]\nType=Application\nName=Manager\nExec=" + manager.string() + " %f\n");
    put(home() / ".config/mimeapps.list", "[Default Applications]\ninode/directory=manager.desktop\n");
    // Quotes, "$(false)", "%41" and "#" would change if a shell or a URI decoder took them as its
    // own; "%41" would arrive as "A".
    const fs::path folder = home() / "a b'; \"$(false) %41 #";
    create_directory(folder);

    reveal(folder);
    EXPECT_TRUE(test::waitUntil([&] { return textOf(opened) == folder; }));
    // Without this the second wait would be met by the result of the first call.
    remove(opened);
    revealFile(folder / "Pad.veltrinox"); // With no session bus to ask, it opens the file's folder.
    EXPECT_TRUE(test::waitUntil([&] { return textOf(opened) == folder; }));
}

} // namespace
