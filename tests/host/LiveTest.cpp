/*
 * Drives the built host program from outside and judges it by the sound on the loopback, the
 * pixels on the screen, its output and exit code, and the project it saves. Each test calls
 * start(), which returns once the window is visible, acts through MIDI, mouse or keyboard, then
 * calls stop() and looks at the files. In the MIDI test the sound and MIDI servers and the
 * keyboard are made before start(), so that the program finds them as it opens.
 */
#include "platform/Microphone.h"
#include "tests/support/JackServer.h"
#include "tests/support/PulseServer.h"
#include "tests/support/Screen.h"

#include <gmock/gmock.h>
#include <sstream>

namespace {

constexpr double kRate = Microphone::kSampleRate;

/// The real program on the private screen.
struct LiveHost : testing::Test {
    void start(std::optional<std::uint64_t> largestFile = {}) {
        program.emplace(std::vector<std::string>{VELTRINOX_BUILD_DIR "/veltrinox-host", "--project", folder / "song"},
                        folder / "log", largestFile);
        // The anchors make the whole title match, so a window whose title merely contains the word
        // does not count as ready.
        program->awaitReady([] { return test::run("xdotool search --onlyvisible --name '^Veltrinox$'").status == 0; });
    }

    /// The name of the sound in the saved project.
    std::string savedName() {
        // The name starts at byte 20 and is read up to its closing zero. A project of 20 bytes or
        // fewer gives an empty string.
        constexpr std::size_t kNameOffset = 4 + 16;
        const std::vector<std::uint8_t> project = test::bytesOf(folder / "song");
        return project.size() > kNameOffset ? reinterpret_cast<const char*>(&project[kNameOffset]) : "";
    }

    test::Screen& screen = test::Screen::shared();
    test::ScratchFolder folder;
    // Declared after the folder and so destroyed before it: the process goes first, then the
    // folder that holds its log and project.
    std::optional<test::Process> program;
};

/// Listens to the loopback until a quarter of a second of it is as expected.
bool hears(const std::function<bool(test::Samples)>& asExpected) {
    // Each try makes a new recording, so one that still catches the previous note just fails and
    // is followed by another.
    return test::waitUntil([&] {
        const auto microphone = Microphone::start();
        if (!microphone || !test::waitUntil([&] { return microphone->recorded() >= kRate * 0.35; })) return false;
        microphone->stop();
        test::Signal heard;
        for (const std::int16_t sample : microphone->samples()) heard.push_back(float(sample) / 32768);
        // The first 0.1 s are dropped, which leaves 0.25 s of the 0.35 s waited for.
        return asExpected(test::between(heard, 0.1, 0.35, kRate));
    });
}

// The level is tested first, because the strongest frequency in silence means nothing. The range
// from 300 to 700 Hz holds both pitches the test plays, and 50 cents is half a semitone.
bool hearsPitch(double hertz) {
    return hears([=](test::Samples heard) {
        return test::rms(heard) > 0.01 &&
               std::abs(test::cents(test::Spectrum(heard, kRate).strongest(300, 700), hertz)) < 50;
    });
}

TEST_F(LiveHost, PlaysWhatAMidiKeyboardSends) {
    const test::PulseServer audio;
    const test::JackServer midi;
    test::MidiKeyboard keyboard("Keys");
    start();
    ASSERT_TRUE(test::JackServer::connected("Keys:out"));

    // Note on, key 69, which is the A at 440 Hz.
    keyboard.send({0x90, 69, 100});
    EXPECT_TRUE(hearsPitch(440));
    // Both data bytes at their highest bend fully up. Two semitones above 440 Hz is 440 *
    // 2^(2/12), or about 493.9 Hz.
    keyboard.send({0xE0, 0x7F, 0x7F});
    EXPECT_TRUE(hearsPitch(493.9)) << "bent up a tone";
    keyboard.send({0x80, 69, 0});
    EXPECT_TRUE(hears([](test::Samples heard) { return test::peak(heard) < 0.001; }));

    const auto topBar = [&] { return screen.screenshot({0, 0, 1120, 60}); };
    // Taken before the program change is sent, as there would be nothing to compare with
    // afterwards.
    const Gdiplus::Bitmap showingInit = topBar();
    keyboard.send({0xC0, 1});
    EXPECT_TRUE(screen.waitUntil([&] { return topBar() != showingInit; })) << "the next preset's name";

    EXPECT_EQ(program->stop(), 0) << program->output();
    EXPECT_THAT(program->output(), testing::Not(testing::HasSubstr("found no")));
    EXPECT_THAT(savedName(), testing::Not(testing::AnyOf("", "Init")));
}

TEST_F(LiveHost, OpensWithNoDevicesAndSaysSoInOneLine) {
    // With the accessibility bridge that a desktop starts, as a user has it.
    const std::string bridge = std::getenv("NO_AT_BRIDGE") ? std::getenv("NO_AT_BRIDGE") : "";
    // The child inherits the environment as it is at the start, so the variable is away just for
    // that call and then put back for the tests that follow.
    unsetenv("NO_AT_BRIDGE");
    start();
    if (!bridge.empty()) setenv("NO_AT_BRIDGE", bridge.c_str(), 1);
    EXPECT_EQ(program->stop(), 0);
    // MatchesRegex has to match the entire output, so a second line of any kind fails here.
    EXPECT_THAT(program->output(), testing::MatchesRegex("veltrinox-host: found no audio output[^\n]*\n"));
    EXPECT_EQ(savedName(), "Init");
}

/// Whether a message box shows: a window without a title, as the editor's have none, of a message box's size.
bool aMessageShows() {
    std::istringstream windows(
        test::run("xdotool search --onlyvisible --name '^$' getwindowgeometry %@ 2>/dev/null").output);
    // The size is the word after "Geometry:". For example, 400x150 counts as a message, while a
    // window 1120 wide is too wide to be one.
    for (std::string word; windows >> word;) {
        int w = 0, h = 0;
        if (word == "Geometry:" && windows >> word && std::sscanf(word.c_str(), "%dx%d", &w, &h) == 2 && w > 200 &&
            w < 1000 && h > 50 && h < 400)
            return true;
    }
    return false;
}

TEST_F(LiveHost, FilesTooLargeToWriteLeaveTheOldOnesAsTheyWere) {
    const std::filesystem::path presets = std::filesystem::path(std::getenv("HOME")) / "Veltrinox" / "Presets";
    std::filesystem::create_directories(presets);
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    test::store(presets / "Big.veltrinox", old);

    start(8192);           // a preset or a project is larger
    screen.click(569, 36); // Save
    screen.key("Down");    // "My presets"
    screen.key("Return");
    screen.type("Big");
    screen.key("Return");
    EXPECT_TRUE(test::waitUntil(aMessageShows)) << "the message that the preset could not be saved";

    EXPECT_EQ(program->stop(), 1);
    EXPECT_THAT(program->output(), testing::HasSubstr("cannot write " + (folder / "song") + ": File too large\n"));
    EXPECT_EQ(test::bytesOf(presets / "Big.veltrinox"), old);
    // With -A the listing includes hidden files, so a leftover draft would show whatever its name.
    EXPECT_EQ(test::run("ls -A '" + presets.string() + "'").output, "Big.veltrinox\n");
    EXPECT_EQ(test::run("ls -A " + folder.path().string()).output, "log\n") << "a new project that could not be saved";
    // The parent is the Veltrinox folder itself, so no preset from here reaches a later test.
    std::filesystem::remove_all(presets.parent_path());
}

} // namespace
