/*
 * Nested-key XML texts are built here to check which MIDI input names engine::flInputs finds in
 * them. The first tests hand the text over directly and vary its shape, its version numbers and
 * its size. The later ones write it to reg.xml under the HOME folder, where platform::flMidiInputs
 * and a starting plugin instance find it. They share that one path, so those that write it remove
 * it at their end, and the read test begins by expecting no file.
 */
#include "controls/Controls.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "tests/support/Allocations.h"
#include "tests/support/PluginRig.h"
#include "tests/support/Sanitized.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

std::string key(const std::string& name, const std::string& content) {
    return "<Key Name=\"" + name + "\">\n" + content + "</Key>\n";
}

// Both arguments go into the XML unescaped, which lets a case pass entities in the name, or a near
// miss such as "1 " as the enabled text.
std::string device(const std::string& name, const std::string& enabled = "1") {
    return key(name, R"(<Value Name="Port">1</Value><Value Name="Enabled" Type="2">)" + enabled + "</Value>");
}

// The version is plain text behind "FL Studio ", so "beta" or forty digits fit as well as "21".
std::string inputs(const std::string& version, const std::string& devices) {
    return key("FL Studio " + version, key("Devices", key("MIDI input", devices)));
}

TEST(HostPreferences, TheScanFindsTheEnabledInputsOfTheNewestVersion) {
    const std::string older = inputs("20.9", device("Old")), newer = inputs("21", device("A") + device("B"));
    const struct {
        const char* what;
        std::string xml;
        Names expected;
    } cases[] = {
        {"older first", "<?xml version=\"1.0\"?>" + key("Software", older + newer), {"A", "B"}},
        {"older last", newer + older, {"A", "B"}},
        {"none enabled in the newer", older + inputs("21", device("A", "0")), {"Old"}},
        {"only exactly 1", inputs("21", device("A", "1 ") + device("B", "10") + device("C")), {"C"}},
        {"entities",
         inputs("21", device("A &amp; B &lt;&gt;&quot;&apos; &#65; &x&amp;amp; &")),
         {"A & B <>\"' &#65; &x&amp; &"}},
        {"no MIDI input key", key("Software", key("FL Studio 21", key("Devices", device("A")))), {}},
        {"an output", key("FL Studio 21", key("Devices", key("MIDI output", device("A")))), {}},
        {"another product", key("FL Studio", key("Devices", key("MIDI input", device("A")))), {}},
        {"empty and unmatched keys", "</Key>" + inputs("21", "<Key Name=\"x\"/>" + device("A")), {"A"}},
        {"no digits", inputs("beta", device("A")), {"A"}},
        {"a version that overflows", inputs("4294967297", device("A")) + newer, {"A"}},
        {"a longer one", newer + inputs(std::string(40, '9'), device("C")), {"C"}},
        {"cut after the value", older.substr(0, older.rfind("</Value>")), {}},
    };
    // Versions are ranked as numbers of any length: 4294967297 is 2^32 + 1, which 32 bits would
    // wrap to 1, yet it has to beat 21. A newer version without enabled inputs yields to an older
    // one. Entities are decoded once, so "&amp;amp;" becomes "&amp;" and no further, and "&#65;"
    // stays as written. The last case ends before the closing tag of the "Enabled" value, and such
    // a value does not count.
    for (const auto& [what, xml, expected] : cases) EXPECT_EQ(engine::flInputs(xml), expected) << what;
}

/// A file of about `size` bytes that is mostly "Enabled" values under one device key, whose name is half the file.
std::string enabledOverAndOver(std::size_t size, const std::string& version = "21") {
    constexpr std::string_view kValue = "<Value Name=\"Enabled\">1</Value>\n";
    // With a size of 1 MiB the name takes 524288 bytes, and the 32-byte value lines fill the rest,
    // which makes 16384 of them. A copy of the name for each would need 8 GiB.
    const std::string name(size / 2, 'n');
    std::string values;
    while (values.size() + name.size() < size) values += kValue;
    return inputs(version, key(name, values));
}

TEST(HostPreferences, ADamagedFileCostsNoMoreThanItsOwnSize) {
    // Listing a device once for each of its values would hold a copy of its name for each, which runs out of
    // memory long before a 64 MiB file ends.
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{16} << 20}) {
        const std::string xml = enabledOverAndOver(size);
        Names found;
        const long allocations = test::allocationsIn([&] { found = engine::flInputs(xml); });
        EXPECT_EQ(found, Names{std::string(size / 2, 'n')}) << size;
        EXPECT_LT(allocations, 20) << size; // where a copy for each value would make tens of thousands
    }
    // A version with a great many digits is read once, not for every value under it.
    const std::string version = "0" + std::string(1 << 19, '0') + "21";
    // The 524289 leading zeros do not change the number, so this version still counts as 21 and
    // wins over 20.
    EXPECT_EQ(engine::flInputs(inputs(version, device("A")) + inputs("20", device("B"))), Names{"A"});
}

TEST(HostPreferences, TheFileIsReadFromTheHomeFolderUnlessItIsHuge) {
    EXPECT_EQ(platform::flMidiInputs(), Names{});
    const auto file = std::filesystem::path(std::getenv("HOME")) / "Library/Preferences/Image-Line/reg.xml";
    create_directories(file.parent_path());
    ASSERT_TRUE(platform::writeFile(file, platform::asBytes(inputs("21", device("Keys")))));
    EXPECT_EQ(platform::flMidiInputs(), Names{"Keys"});
    // Growing the file leaves the readable keys at its start and adds zero bytes behind them, so
    // the empty answer below comes from the size of 64 MiB and not from missing keys.
    resize_file(file, 64 << 20);
    EXPECT_EQ(platform::flMidiInputs(), Names{});
    remove(file);
}

// HOME must be set, because a path cannot be made from the null pointer that std::getenv gives
// otherwise.
std::filesystem::path preferencesFile() {
    return std::filesystem::path(std::getenv("HOME")) / "Library/Preferences/Image-Line/reg.xml";
}

TEST(HostPreferences, AnInstanceComesUpWhateverTheFileHolds) {
    // The fixed seed makes the same noise in each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string noise(1 << 20, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    const std::string files[]{enabledOverAndOver(1 << 20), noise, "<Key Name=\"FL Studio 21\"><Key Name=\"Devices"};
    create_directories(preferencesFile().parent_path());
    for (const std::string& xml : files) {
        ASSERT_TRUE(platform::writeFile(preferencesFile(), platform::asBytes(xml)));
        // Constructed after the write and destroyed before the next one, so each text meets an
        // instance that is just starting.
        const test::PluginRig instance;
        EXPECT_EQ(instance.sound().name(), "Init");
        EXPECT_FALSE(controls::state().fromHost);
    }
    remove(preferencesFile());
}

/// Reads the preferences with room for what the program holds now and for less than the file, and exits with 0
/// when they count as none.
[[noreturn]] void readWithLittleMemoryLeft() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // The first number in statm is the size of the address space in pages. Turned into bytes and
    // raised by 16 MiB, it leaves too little room for a file of nearly 64 MiB.
    const auto room = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (16 << 20));
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    // _Exit skips static destructors and exit handlers, which would otherwise run under the limit
    // too.
    std::_Exit(platform::flMidiInputs().empty() ? 0 : 1);
}

TEST(HostPreferences, AFileTooLargeForTheMemoryLeftCountsAsNone) {
    if (test::kSanitized) GTEST_SKIP() << "a sanitizer's allocator ends the program when memory runs out";
    create_directories(preferencesFile().parent_path());
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(preferencesFile()).close();
    // One byte below the size that the read test expects to be turned away, so that memory and not
    // the size decides.
    resize_file(preferencesFile(), (64 << 20) - 1);
    // The statement runs in a child process, which keeps the memory limit away from the other
    // tests. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(readWithLittleMemoryLeft(), testing::ExitedWithCode(0), "");
    remove(preferencesFile());
}

} // namespace
