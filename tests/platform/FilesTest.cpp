/*
 * Pins down how files are read, replaced and created, above all what is left behind when that
 * fails. Most tests work in a scratch folder of their own, and many end by listing it, so that a
 * stray draft counts as an error. Reasons for a refusal travel in errno, which is therefore
 * cleared before an attempt and read straight after it. Cases that depend on permissions run as an
 * unprivileged user, since the superuser is not stopped by them.
 */
#include "platform/Files.h"

#include "tests/support/FullDisk.h"
#include "tests/support/Scratch.h"
#include "tests/support/Unprivileged.h"

#include <cerrno>
#include <functional>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing::UnorderedElementsAre;

struct Files : testing::Test {
    bool write(const std::string& name, std::string_view text) { return writeFile(folder / name, asBytes(text)); }
    Creation create(const std::string& name, std::string_view text) { return createFile(folder / name, asBytes(text)); }
    std::string content(const std::string& name) { return std::string(asText(test::bytesOf(folder / name))); }
    std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) found.push_back(entry.path().filename());
        return found;
    }

    test::ScratchFolder folder;
};

TEST_F(Files, ALongFileIsCutOrRefused) {
    ASSERT_TRUE(write("a", "123456"));
    std::vector<uint8_t> bytes;
    // readFile takes the limit as a place to cut: 6 bytes with a limit of 4 give "1234".
    EXPECT_TRUE(readFile(folder / "a", bytes, 4));
    EXPECT_EQ(asText(bytes), "1234");
    // readWholeFile refuses a file over the limit and leaves the buffer as it was, while a limit
    // equal to the size is enough.
    EXPECT_FALSE(readWholeFile(folder / "a", bytes, 5));
    EXPECT_EQ(asText(bytes), "1234");
    EXPECT_TRUE(readWholeFile(folder / "a", bytes, 6));
    EXPECT_EQ(asText(bytes), "123456");
}

TEST_F(Files, OnlyARegularFileThatDeliversItsSizeIsRead) {
    // Opening a pipe for reading normally blocks until someone writes to it, so a reader that did
    // not guard against this would hang here.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The kernel reports a fixed size for such a file, usually 4096, but delivers just a few
    // characters. With a limit of 100 the read then comes up short.
    const std::string deliversLess = "/sys/devices/system/cpu/online";
    for (const std::string& path :
         {folder / "missing", folder / "pipe", folder.path().string(), std::string("/dev/zero"), deliversLess}) {
        // The 7 is a marker: it must still be there after a refusal, even if some bytes had been
        // read.
        std::vector<uint8_t> bytes{7};
        // Where the reported size is below the limit, the file may really deliver it, and the case
        // would prove nothing.
        if (path == deliversLess && fs::file_size(path) < 100) continue;
        EXPECT_FALSE(readFile(path, bytes, 100)) << path;
        EXPECT_EQ(bytes, std::vector<uint8_t>{7}) << path;
    }
}

TEST_F(Files, AFailedWriteLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(write("a", "the only copy"));
    // Starts as true, so that the check below passes only if the write itself reported failure.
    bool replaced = true;
    Creation created{};
    {
        // The full disk lasts for this block alone. The results are kept in variables and checked
        // once writing works again.
        const test::FullDisk full;
        replaced = write("a", "something longer");
        created = create("b", "something longer");
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(created, Creation::Failed);
    // Still the reason left by the failed create(), so no call that may set errno belongs between
    // the two.
    EXPECT_EQ(errno, EFBIG);
    EXPECT_FALSE(write("no folder/a", "x"));
    EXPECT_EQ(content("a"), "the only copy");
    EXPECT_THAT(names(), UnorderedElementsAre("a"));
}

TEST_F(Files, ReplacingKeepsLinksAndPermissionsAndRespectsWriteProtection) {
    constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    // The target does not exist yet: the first write has to create "real" through the link and
    // leave the link in place.
    fs::create_symlink("real", folder / "link");
    ASSERT_TRUE(write("link", "first"));
    fs::permissions(folder / "real", kPrivate);
    ASSERT_TRUE(write("link", "second"));
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    // A replacement is a new file with permissions of its own, so the old ones have to be carried
    // over.
    EXPECT_EQ(fs::status(folder / "real").permissions(), kPrivate);

    // Renaming over a file needs write permission for the folder, not for the file, so this
    // refusal has to come from a check of the file itself.
    fs::permissions(folder / "real", fs::perms::owner_read);
    EXPECT_FALSE(write("link", "third"));
    EXPECT_EQ(content("real"), "second");

    // A link to itself never leads to a file, so following it has to end in an error.
    fs::create_symlink("circle", folder / "circle");
    EXPECT_FALSE(write("circle", "x"));
    EXPECT_THAT(names(), UnorderedElementsAre("real", "link", "circle"));
}

TEST_F(Files, SaysWhyItWillNotWriteBeforeAndAfterTrying) {
    ASSERT_TRUE(write("locked", "kept"));
    fs::permissions(folder / "locked", fs::perms::owner_read);
    fs::create_directory(folder / "sub");
    fs::create_symlink("circle", folder / "circle");
    fs::create_symlink("nowhere", folder / "dangling");
    const std::pair<std::string, int> refused[] = {
        {"circle", ELOOP}, {"sub", EISDIR}, {"locked", EACCES}, {"no folder/a", ENOENT}};
    for (const auto& [name, reason] : refused) {
        // A successful call does not reset errno, so an old value could pass for the reason.
        errno = 0;
        EXPECT_FALSE(mayWriteFile(folder / name)) << name;
        EXPECT_EQ(errno, reason) << name;
        errno = 0;
        EXPECT_FALSE(write(name, "x")) << name;
        EXPECT_EQ(errno, reason) << name;
    }
    // Asking must not create anything, which the list of names at the end confirms. A dangling
    // link may be written, as its target can be created.
    EXPECT_TRUE(mayWriteFile(folder / "new"));
    EXPECT_TRUE(mayWriteFile(folder / "dangling"));
    EXPECT_EQ(content("locked"), "kept");
    EXPECT_THAT(names(), UnorderedElementsAre("locked", "sub", "circle", "dangling"));
}

// A file is replaced by renaming a draft made beside it, so the folder has to take a new file even when the file is
// there already. Permissions stop anyone but the superuser, so the checks run as a user they stop.
TEST_F(Files, AFolderThatCannotTakeTheReplacementIsRefusedWithItsReason) {
    const bool superuser = ::geteuid() == 0;
    for (const char* sub : {"locked", "open", "shared"}) fs::create_directory(folder / sub);
    // The files are made before the permissions change, because afterwards "locked" takes no new
    // ones.
    for (const char* name : {"locked/song", "open/song", "shared/mine", "shared/theirs"})
        ASSERT_TRUE(write(name, "kept"));
    // The empty name is the scratch folder itself. "shared" and "shared/theirs" are left out on
    // purpose: in a sticky folder the folder's owner may replace files too, so owning either one
    // would lift the refusal.
    for (const char* name : {"", "locked", "locked/song", "open", "open/song", "shared/mine"})
        test::handToUnprivileged(folder / name);
    fs::permissions(folder / "locked", fs::perms(0555));
    // Like /tmp: anyone may add files, but only a file's owner may replace it. Only the superuser can give the test a
    // file that is someone else's.
    fs::permissions(folder / "shared", fs::perms(01777));
    // The file is writable by anyone, so the sticky folder is the one reason left to refuse it.
    fs::permissions(folder / "shared/theirs", fs::perms(0666));

    struct Case {
        const char* name;
        int reason;        ///< 0 where the file may be written
        const char* after; ///< what the file holds then; null for no file
    };
    std::vector<Case> cases = {{"locked/song", EACCES, "kept"},
                               {"locked/new", EACCES, nullptr},
                               {"open/song", 0, "new"},
                               {"shared/mine", 0, "new"}};
    if (superuser) cases.push_back({"shared/theirs", EPERM, "kept"});
    for (const auto& [name, reason, after] : cases) {
        const std::string path = folder / name;
        // Gives 0 for success and the errno otherwise, read within the unprivileged call before
        // anything else can change it.
        const auto refusal = [&](const std::function<bool()>& attempt) {
            return test::asUnprivileged([&] {
                errno = 0;
                return attempt() ? 0 : errno;
            });
        };
        EXPECT_EQ(refusal([&] { return mayWriteFile(path); }), reason) << name << " asked";
        EXPECT_EQ(refusal([&] { return writeFile(path, asBytes("new")); }), reason) << name << " written";
        if (after)
            EXPECT_EQ(content(name), after) << name;
        else
            EXPECT_FALSE(fs::exists(path)) << name;
    }
    EXPECT_THAT(names(), UnorderedElementsAre("locked", "open", "shared"));
    // One entry each: neither "locked/new" nor a draft was left behind.
    for (const char* sub : {"locked", "open"}) EXPECT_EQ(std::distance(fs::directory_iterator(folder / sub), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "shared"), {}), 2);

    // The superuser may write anywhere, and is told so.
    if (superuser) {
        EXPECT_TRUE(mayWriteFile(folder / "locked/song"));
        EXPECT_TRUE(mayWriteFile(folder / "shared/theirs"));
    }
}

// The refusals above leave folders that even their owner cannot empty as they are; the tests' scratch folders must go
// all the same, for whoever runs the tests.
TEST(ScratchFolder, GoesWithAllInItWhateverWasMadeReadOnly) {
    const test::ScratchFolder outer; // where that user makes the folder, whatever the temporary folder lets them do
    test::handToUnprivileged(outer.path());
    const int made = test::asUnprivileged([&] {
        // The temporary folder is looked up through TMPDIR, so the inner scratch folder is made
        // inside the outer one.
        setenv("TMPDIR", outer.path().c_str(), 1);
        const test::ScratchFolder scratch;
        for (const char* sub : {"locked", "locked/inner", "sealed", "bare"}) fs::create_directory(scratch / sub);
        for (const char* name : {"locked/song", "locked/inner/song", "sealed/song"}) test::store(scratch / name, {});
        // Cleaning up has to remove this link itself and must not follow it to the root folder.
        fs::create_symlink("/", scratch / "bare/root");
        for (const char* sub : {"locked/inner", "locked", "bare"}) fs::permissions(scratch / sub, fs::perms(0555));
        // Without any permission the folder cannot even be listed, so it has to be opened up
        // before it can be emptied.
        fs::permissions(scratch / "sealed", fs::perms::none);
        return 0;
    });
    EXPECT_EQ(made, 0);
    // The inner scratch folder was destroyed as the lambda returned, so whatever it failed to
    // remove would still be here.
    EXPECT_TRUE(fs::is_empty(outer.path()));
}

TEST_F(Files, CreatingNeverTakesAnExistingName) {
    // 255 bytes is the usual limit for one name on Linux, so a draft named by adding to this name
    // could not be made.
    const std::string longestName(255, 'n');
    fs::create_symlink("nowhere", folder / "broken");
    EXPECT_EQ(create(longestName, "first"), Creation::Created);
    EXPECT_EQ(create(longestName, "second"), Creation::NameTaken);
    // A check that follows links would call this name free, as the target does not exist. The link
    // itself still occupies it.
    EXPECT_EQ(create("broken", "x"), Creation::NameTaken);
    EXPECT_EQ(content(longestName), "first");
    EXPECT_THAT(names(), UnorderedElementsAre(longestName, "broken"));
}

} // namespace
