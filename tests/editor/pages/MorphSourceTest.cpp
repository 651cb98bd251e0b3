/*
 * Feeds the Morph page from the built-in menu, from files and from a simulated microphone, then
 * reads back the imprint the sound ended up with. Audio is generated with known pitch and length,
 * so the number of frames shows how much was used and the loudest band shows which part. A source
 * that cannot be used must explain itself in the page's message and leave both the sound and the
 * undo steps alone.
 */
#include "engine/morph/Bodies.h"
#include "tests/support/EditorRig.h"
#include "tests/support/Meters.h"
#include "tests/support/Scratch.h"

#include <gmock/gmock.h>

#include <set>

namespace test {
namespace {

using testing::ElementsAre;

struct Morph : EditorTest {
    Morph() { press(Button::MorphTab); }

    /// A file made by another program, from a description in that program's words.
    std::string wav(const std::string& name, const std::string& effects) const {
        // The -D option switches off dither, so no random noise gets into the generated file.
        EXPECT_EQ(run("sox -D -n -r 16000 -b 16 '" + folder / name + "' " + effects).status, 0);
        return folder / name;
    }
    void load(const std::string& path) {
        window->paths = {path};
        press(Button::LoadRecording);
    }
    // Sets everything the microphone has heard so far, replacing earlier sound. The page collects
    // it at the next tick or when recording stops.
    void sing(double seconds) {
        const Signal tone = sine(330, 12000, seconds, Microphone::kSampleRate);
        system.heard.assign(tone.begin(), tone.end());
    }

    const editor::MorphSource& source() const { return view().morph; }
    std::string imprintName() const { return sound.imprint.get().name; }
    long loudestBand() const {
        // The imprint must have more than ten frames for this.
        const engine::Imprint imprint = sound.imprint.get();
        const auto levels = imprint.frame(10);
        return std::ranges::max_element(levels) - levels.begin();
    }

    ScratchFolder folder;
};

TEST_F(Morph, TheMenuOffersEveryBuiltInOnceAndMarksTheCurrentOne) {
    willPick({L"Voices", L"Hum"});
    press(Button::BuiltInRecording);
    EXPECT_EQ(imprintName(), "Hum");

    // No pick is queued this time, so the menu is dismissed, but its entries can still be
    // inspected.
    press(Button::BuiltInRecording);
    std::multiset<int> ids;
    std::vector<std::wstring> checked;
    for (const MenuItem& group : window->menu) {
        if (group.checked) checked.push_back(group.text);
        for (const MenuItem& entry : group.children) {
            ids.insert(entry.id);
            if (entry.checked) checked.push_back(entry.text);
        }
    }
    EXPECT_THAT(checked, ElementsAre(L"Voices", L"Hum"));
    // Entry ids start at 1, one above the row of the built-in. The multiset would reveal an entry
    // listed twice.
    for (int row = 0; row < engine::kNumBuiltIns; ++row) EXPECT_EQ(ids.count(row + 1), 1U) << row;
    EXPECT_EQ(undoDepth(), 1U) << "a dismissed menu changes nothing";
}

// Choosing a source has to be audible. With Morph off, or with an amount as low as 0.1, the amount
// rises to 0.7; with Morph on and at 0.5 the user's own setting stays. One undo takes back mode,
// amount and source together.
TEST_F(Morph, ANewSourceIsHeardAndIsOneUndoStep) {
    const struct {
        engine::MorphMode mode;
        float amount, becomes;
    } cases[] = {{engine::MorphMode::Off, 0.5f, 0.7f},
                 {engine::MorphMode::Stab, 0.5f, 0.5f},
                 {engine::MorphMode::Loop, 0.1f, 0.7f}};
    for (const auto& [mode, amount, becomes] : cases) {
        host.automate(Param::MorphMode, float(mode));
        host.automate(Param::MorphAmount, amount);
        const auto before = sound.save();
        willPick({L"Unusual", L"Growl"});
        press(Button::BuiltInRecording);
        EXPECT_NE(sound.choice(Param::MorphMode), 0);
        EXPECT_FLOAT_EQ(sound.value(Param::MorphAmount), becomes);
        EXPECT_TRUE(host.inStep());
        press(Button::Undo);
        EXPECT_EQ(sound.save(), before);
    }
}

// The drag changes two parameters, the mode and the amount, yet a single undo must restore both.
TEST_F(Morph, DraggingTheSliderSwitchesMorphOnInTheSameStep) {
    const auto before = sound.save();
    const editor::Point slider = centreOf(Param::MorphAmount);
    drag(slider, {slider.x + 100, slider.y});
    EXPECT_NE(sound.choice(Param::MorphMode), 0);
    EXPECT_TRUE(host.inStep());
    press(Button::Undo);
    EXPECT_EQ(sound.save(), before);
}

// An excerpt lasts up to 12 seconds at 100 frames a second, hence 1200 frames. In a file of 30
// seconds the start moves by 6 but stops at 27, where 3 seconds or 300 frames remain. Going back
// subtracts 6 from there: 21, 15, 9, 3 and then 0. The rising tone makes a later excerpt peak in a
// higher band.
TEST_F(Morph, TheExcerptOfALongFileMovesInSixSecondSteps) {
    load(wav("Rising.wav", "synth 30 sine 150/6000"));
    EXPECT_THAT(window->openTypes, ElementsAre("wav", "mp3"));
    EXPECT_EQ(imprintName(), "Rising");
    EXPECT_NEAR(sound.imprint.get().frames, 1200, 10);

    for (const double start : {6, 12, 18, 24, 27}) {
        const long lower = loudestBand();
        press(Button::Later);
        EXPECT_EQ(source().excerptStart(), start);
        EXPECT_GT(loudestBand(), lower) << "at " << start;
    }
    press(Button::Later);
    EXPECT_EQ(source().excerptStart(), 27);
    EXPECT_NEAR(sound.imprint.get().frames, 300, 10);
    for (const double start : {21, 15, 9, 3, 0}) {
        press(Button::Earlier);
        EXPECT_EQ(source().excerptStart(), start);
    }

    // Half a second more than one excerpt is not enough to make it movable.
    load(wav("Short.wav", "synth 12.5 sine 300"));
    EXPECT_EQ(imprintName(), "Short");
    EXPECT_FALSE(source().excerptMovable());
}

TEST_F(Morph, ABadFileIsExplainedAndLeavesTheLastOneUsable) {
    load(wav("Good.wav", "synth 20 sine 150/6000"));
    store(folder / "Junk.mp3", std::vector<std::uint8_t>(5000, 'x'));
    // One byte above 200 MiB, which is refused at opening, before any decoding.
    std::filesystem::resize_file(wav("Huge.wav", "synth 1 sine 300"), (200 << 20) + 1);
    const auto before = sound.save();

    const std::pair<std::string, const wchar_t*> cases[] = {
        {folder / "Junk.mp3", L"That file could not be read. Use a WAV or MP3."},
        {folder / "Missing.wav", L"That file could not be opened."},
        {folder / "Huge.wav", L"That file could not be opened."},
        {folder.path(), L"That file could not be opened."},
    };
    for (const auto& [path, message] : cases) {
        // Starts from another page to show that a dropped file brings the Morph page up even when
        // it fails.
        press(Button::FxTab);
        panel->onDrop(path);
        EXPECT_EQ(page(), EditorPage::Morph);
        EXPECT_EQ(source().message(), message) << path;
        EXPECT_EQ(sound.save(), before);
        EXPECT_EQ(undoDepth(), 1U);
    }

    // The good file is still held, so its excerpt can move on, and that success clears the old
    // message.
    const long lower = loudestBand();
    press(Button::Later);
    EXPECT_EQ(imprintName(), "Good");
    EXPECT_GT(loudestBand(), lower);
    EXPECT_EQ(source().message(), L"");
    EXPECT_TRUE(window->messages.empty());
}

// The tone begins after 13 seconds of silence, so the excerpt from 0 to 12 is refused. The file
// stays loaded all the same, and the next excerpt, from 6 to 18, reaches the tone.
TEST_F(Morph, ASilentBeginningCanBeSteppedOver) {
    const auto before = sound.save();
    load(wav("Late.wav", "synth 6 sine 300 pad 13"));
    EXPECT_EQ(source().message(), L"That part is silent or too short.");
    EXPECT_EQ(sound.save(), before);
    press(Button::Later);
    EXPECT_EQ(imprintName(), "Late");
}

// Stopping by hand after two seconds gives about 200 frames. Twelve seconds fill the recording,
// and the next tick ends it without a click. Each makes one undo step.
TEST_F(Morph, ARecordingIsUsedWhenItIsStoppedOrFull) {
    press(Button::Record);
    sing(2);
    tick();
    EXPECT_TRUE(source().recording());
    press(Button::Record);
    EXPECT_EQ(imprintName(), "My recording");
    EXPECT_NEAR(sound.imprint.get().frames, 200, 10);

    press(Button::Record);
    sing(12);
    tick();
    EXPECT_FALSE(source().recording());
    EXPECT_NEAR(sound.imprint.get().frames, 1200, 10);
    EXPECT_EQ(undoDepth(), 2U);
    EXPECT_TRUE(host.inStep());
}

// Recording is abandoned by loading a file, even one that does not exist, and by leaving the page.
// Silence and a missing microphone each get their own message.
TEST_F(Morph, ARecordingThatIsAbandonedOrFailsChangesNothing) {
    const auto before = sound.save();
    sing(2);
    press(Button::Record);
    load(folder / "Missing.wav");
    EXPECT_FALSE(source().recording());
    press(Button::Record);
    press(Button::FxTab);
    EXPECT_FALSE(source().recording());

    press(Button::MorphTab);
    // Plain zeros, so there is sound data of ample length but nothing to hear in it.
    system.heard.assign(50000, 0);
    press(Button::Record);
    press(Button::Record);
    EXPECT_EQ(source().message(), L"Nothing was heard. Check the microphone level and try again.");

    system.hasMicrophone = false;
    press(Button::Record);
    EXPECT_FALSE(source().recording());
    EXPECT_THAT(source().message(), testing::StartsWith(L"No microphone available."));
    EXPECT_EQ(sound.save(), before);
    EXPECT_EQ(undoDepth(), 0U);
}

} // namespace
} // namespace test
