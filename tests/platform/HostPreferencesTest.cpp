#include "platform/Files.h"
#include "platform/Services.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

std::string key(const std::string& name, const std::string& content) {
    return "<Key Name=\"" + name + "\">\n" + content + "</Key>\n";
}

std::string device(const std::string& name, const std::string& enabled = "1") {
    return key(name, R"(<Value Name="Port">1</Value><Value Name="Enabled" Type="2">)" + enabled + "</Value>");
}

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
    for (const auto& [what, xml, expected] : cases) EXPECT_EQ(engine::flInputs(xml), expected) << what;
}

TEST(HostPreferences, TheFileIsReadFromTheHomeFolderUnlessItIsHuge) {
    EXPECT_EQ(platform::flMidiInputs(), Names{});
    const auto file = std::filesystem::path(std::getenv("HOME")) / "Library/Preferences/Image-Line/reg.xml";
    create_directories(file.parent_path());
    ASSERT_TRUE(platform::writeFile(file, platform::asBytes(inputs("21", device("Keys")))));
    EXPECT_EQ(platform::flMidiInputs(), Names{"Keys"});
    resize_file(file, 64 << 20);
    EXPECT_EQ(platform::flMidiInputs(), Names{});
    remove(file);
}

} // namespace
