/*
 * Works the phrase view's cells and buttons and follows the effects to where they land: the
 * settings in sound.phrases, the notes that reach the host, the state of the deck, and the files
 * and messages of the window. A preview is a held note that the editor must end by itself, so much
 * of this checks when it stops. The transport is taken up by the audio side, so audio has to be
 * rendered before the deck's state is read.
 */
#include "engine/phrases/ChopExport.h"
#include "platform/Services.h"
#include "tests/editor/pages/PhraseRig.h"
#include "tests/support/FullDisk.h"
#include "tests/support/Scratch.h"
#include "tests/support/SynthRig.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using editor::flairCellBox;
using editor::phraseSettingBox;
using engine::ChopDeck;
using engine::ChopSettings;
using engine::ChopSpeed;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

struct PhrasePanel : testing::Test, PhraseRig {
    // Renders 0.05 s first, so that a button pressed just before has reached the player. Each call
    // therefore also moves a running playhead on a little.
    ChopDeck deck() {
        record(sound, 0.05);
        return sound.phrases.deck();
    }
    // Gives the first phrase of that length. For a length that no phrase has, the result would be
    // one past the end of the table.
    static int phraseOfBars(int bars) {
        return int(std::ranges::find(engine::kChops, bars, &engine::Chop::bars) - engine::kChops.begin());
    }
};

TEST(PhrasePreview, EveryWayOutEndsItsNote) {
    const auto pressing = [](Button button) { return [=](PhraseRig& rig) { rig.press(button); }; };
    const std::pair<const char*, std::function<void(PhraseRig&)>> ways[] = {
        {"a second click", [](PhraseRig& rig) { rig.click(rig.line(2)); }},
        {"Escape", [](PhraseRig& rig) { rig.key(SearchKey::Escape); }},
        {"play", pressing(Button::Play)},
        {"pause", pressing(Button::Pause)},
        {"stop", pressing(Button::Stop)},
        {"power", pressing(Button::SequencerPower)},
        {"the sequence card", pressing(Button::SequenceCard)},
        {"the arpeggiator card", pressing(Button::ArpeggiatorCard)},
        {"to the piano roll", pressing(Button::ToPianoRoll)},
        {"a project with the player off", [](PhraseRig& rig) { rig.restore({}); }},
        {"closing", [](PhraseRig& rig) { rig.close(); }},
        {"time, on another page",
         [](PhraseRig& rig) {
             // The time limit must run on while the phrase view is hidden.
             rig.press(Button::FxTab);
             rig.tick(30000);
         }},
    };
    for (const auto& [name, leave] : ways) {
        // A new rig for each way, so that no preview or page change carries over to the next.
        PhraseRig rig;
        rig.click(rig.line(2));
        ASSERT_THAT(rig.host.sounding, ElementsAre(Pair(57, 0.8f)));
        leave(rig);
        EXPECT_THAT(rig.host.sounding, IsEmpty()) << name;
    }
}

TEST_F(PhrasePanel, APreviewLastsOnePassAndAtMostHalfAMinute) {
    // Four bars are 16 beats, 8 s at 120 BPM. Eight bars at half speed and 60 BPM would last 64 s
    // and are cut to 30 s. Two bars at double speed take the time of 4 beats, and 12 s for them
    // means 20 BPM: a tempo of 5 is raised to that.
    const struct {
        int bars;
        ChopSpeed speed;
        double tempo;
        int milliseconds;
    } cases[] = {
        {4, ChopSpeed::AsWritten, 120, 8000}, {8, ChopSpeed::Half, 60, 30000}, {2, ChopSpeed::Double, 5, 12000}};
    for (const auto& [bars, speed, tempo, milliseconds] : cases) {
        // The clock starts one second short of the largest int, so each preview runs across that
        // limit and its end must still be found.
        system.now = std::numeric_limits<int>::max() - 1000;
        sound.tempo = tempo;
        restore({.phrase = phraseOfBars(bars), .key = 2, .speed = speed});
        key(SearchKey::Return);
        EXPECT_EQ(chops().on, 1) << "else the key would only drone";
        tick(1);
        // Together the ticks make one millisecond less than the whole time, so the note must still
        // sound, and the next tick must end it.
        tick(milliseconds - 2);
        // The held key is 48 plus the chosen key, here 48 + 2 = 50. The 57 in the other tests is
        // 48 + 9, an A.
        EXPECT_THAT(host.sounding, ElementsAre(Pair(50, 0.8f)));
        tick(1);
        EXPECT_THAT(host.sounding, IsEmpty());
    }
}

TEST_F(PhrasePanel, ChoosingAPhrasePreviewsItUnlessSomethingElsePlaysIt) {
    press(Button::SequencerPower);
    click(line(1));
    EXPECT_EQ(chops(), (ChopSettings{.on = 1, .phrase = 1}));
    doubleClick(line(4));
    EXPECT_THAT(host.played, ElementsAre(57, 57, 57));
    EXPECT_EQ(host.sounding.size(), 1U);

    // With a key held the phrase still changes, but the running preview ends and no new one
    // starts.
    sound.keysDown.press(100);
    click(line(5));
    EXPECT_EQ(chops().phrase, 5);
    EXPECT_THAT(host.sounding, IsEmpty());
    sound.keysDown.release(100);

    press(Button::Play);
    record(sound, 1);
    // A second of playing brings the playhead close to beat 2. Choosing another phrase starts it
    // from the top, so after the 0.05 s that deck() renders it is still below 0.2.
    ASSERT_GT(sound.phrases.playhead(), 1.9f);
    key(SearchKey::Down);
    EXPECT_EQ(deck(), ChopDeck::Playing);
    EXPECT_LT(sound.phrases.playhead(), 0.2f);
    EXPECT_THAT(host.sounding, IsEmpty());
}

TEST_F(PhrasePanel, TheTransportSwitchesThePlayerOnAndStopsWithTheEditor) {
    press(Button::SequencerPower);
    press(Button::Play);
    EXPECT_EQ(deck(), ChopDeck::Playing);
    EXPECT_EQ(chops().on, 1);
    tick();
    // Clears what the button presses left to redraw, so that the areas checked next come from the
    // moving playhead alone.
    settle();
    record(sound, 0.1);
    tick();
    EXPECT_THAT(window->redrawnAreas, testing::Contains(view().surface.device(editor::kPhrasePictureBox.grown(3))));
    EXPECT_EQ(window->redraws, 0) << "a moving playhead needs no whole frame";

    press(Button::Pause);
    EXPECT_EQ(deck(), ChopDeck::Paused);
    key(SearchKey::Escape);
    EXPECT_EQ(deck(), ChopDeck::Stopped);

    press(Button::Play);
    ASSERT_EQ(deck(), ChopDeck::Playing);
    const ChopSettings project{.on = 1, .phrase = 77};
    // Published without a tick, so the editor still holds older settings. Closing must stop the
    // deck without writing those back.
    sound.phrases.publish(project);
    close();
    EXPECT_EQ(deck(), ChopDeck::Stopped);
    EXPECT_EQ(chops(), project) << "settings that the editor had not seen yet must survive it";
}

TEST_F(PhrasePanel, AnotherModeCardSwitchesThePlayerOffAndClosesTheView) {
    press(Button::ArpeggiatorCard);
    EXPECT_EQ(chops().on, 0);
    EXPECT_TRUE(sound.isOn(Param::SequencerMode));
    EXPECT_FALSE(view().navigation.phraseView());
    EXPECT_FALSE(window->search);
    EXPECT_TRUE(host.inStep());
}

TEST_F(PhrasePanel, EachCellsMenuSetsItsOwnSettingAndShowsIt) {
    // The place follows from the cell: setting n is stored at n + 2 and flair cell (a, b) at 11 +
    // 4a + b, so (3, 1) is at 11 + 12 + 1 = 24.
    const struct {
        editor::Box cell;
        const wchar_t* title;
        std::size_t stored; ///< the setting's place in a saved sound
        int value;
    } cases[] = {
        {phraseSettingBox(0), L"C", 2, 0},
        {phraseSettingBox(0), L"The keys you hold", 2, -1},
        {phraseSettingBox(1), L"Melodic minor", 3, 8},
        {phraseSettingBox(2), L"-2", 4, -2},
        {phraseSettingBox(3), L"Double speed", 5, 2},
        {phraseSettingBox(4), L"Straight", 6, 0},
        {phraseSettingBox(4), L"60 %", 6, 60},
        {phraseSettingBox(5), L"Loose: a little human timing and loudness", 7, 1},
        {phraseSettingBox(6), L"On: it plays on until the next key", 8, 1},
        // None of these leaves a part that can be heard, so Flair stays off.
        {flairCellBox(0, 0), L"Never", 11, 0},
        {flairCellBox(1, 3), L"0 %", 18, 0},
        {flairCellBox(1, 0), L"Every 8 bars", 15, 8},
        {flairCellBox(3, 1), L"An eighth of a bar", 24, 2},
        {flairCellBox(3, 2), L"In the middle", 25, 1},
    };
    for (const auto& [cell, title, stored, value] : cases) {
        // Starts from the settings as they are now and changes one number, so a cell that touches
        // any other setting fails. The changes pile up from case to case.
        auto expected = chops().toInts();
        expected[stored] = value;
        const int changes = host.stateChanges;
        pick(cell, {title});
        // Opens the menu again without choosing, to see that the check mark has moved to the new
        // value.
        click(cell.centre());
        EXPECT_EQ(chops().toInts(), expected) << title;
        EXPECT_EQ(host.stateChanges, changes + 1) << "once for the pick, not for the dismissal";
        EXPECT_EQ(std::ranges::count(window->menu, true, &MenuItem::checked), 1);
        EXPECT_TRUE(entryOf(window->menu, {title}).checked);
    }
    // Now a part can be heard, so choosing how often it comes also switches Flair on.
    pick(flairCellBox(0, 0), {L"Every 4 bars"});
    EXPECT_EQ(chops().flair, 1);
    EXPECT_THAT(host.played, IsEmpty());
}

TEST_F(PhrasePanel, ACellLosesItsHighlightWithHintsOff) {
    willPick({L"Show hints"});
    press(Button::Settings);
    // The first move enters a cell and the second leaves it. Each must ask for its own redraw,
    // though no hint changes.
    for (const editor::Point to : {flairCellBox(1, 1).centre(), editor::Point{800, 230}}) {
        settle();
        move(to);
        EXPECT_GT(window->redraws, 0);
    }
}

TEST_F(PhrasePanel, TheMidiFileHoldsFourPassesOfFlairInTheChosenKey) {
    const ScratchFolder folder;
    press(Button::SaveMidi);
    EXPECT_EQ(window->saveRequest.folder, platform::desktop());
    EXPECT_EQ(window->saveRequest.name, "Glow Bass (A minor)");

    window->paths = {folder / "missing/phrase.mid"};
    press(Button::SaveMidi);
    EXPECT_THAT(window->messages, ElementsAre(L"The MIDI file could not be saved there. Try another folder."));
    EXPECT_FALSE(view().status.live());

    restore({.on = 1, .key = 6, .scale = 7});
    press(Button::RollFlair);
    // An odd seed cannot be zero.
    EXPECT_EQ(chops().seed % 2, 1);
    sound.tempo = 100;
    window->paths = {folder / "phrase.mid"};
    press(Button::SaveMidi);
    EXPECT_EQ(window->saveRequest.name, "Glow Bass (F# harmonic minor)");
    // The expected bytes use the settings after the roll, with its seed, and four passes at the
    // project's tempo.
    EXPECT_EQ(bytesOf(folder / "phrase.mid"),
              chopMidiFile(chopNotes(chops(), 6, engine::ChopMood::None, 4), 100, "Glow Bass"));
    EXPECT_THAT(hint(), testing::StartsWith(L"Saved as a MIDI file."));

    const auto saved = bytesOf(folder / "phrase.mid");
    window->paths = {folder / "phrase.mid"};
    {
        // The disk is full only within this block. The failed save must leave the earlier file
        // byte for byte as it was.
        const FullDisk full;
        press(Button::SaveMidi);
    }
    EXPECT_EQ(window->messages.size(), 2u);
    EXPECT_EQ(bytesOf(folder / "phrase.mid"), saved);
}

TEST_F(PhrasePanel, ThePlayerStepsAsideOnlyIfThePianoRollTakesTheNotes) {
    host.takesPianoRoll = false;
    press(Button::ToPianoRoll);
    EXPECT_EQ(chops().on, 1);
    EXPECT_EQ(hint(), L"The piano roll did not take the notes");

    host.takesPianoRoll = true;
    press(Button::ToPianoRoll);
    EXPECT_EQ(chops().on, 0);
    // Key 9 is A, the same as in the suggested name "Glow Bass (A minor)". The piano roll gets one
    // pass, the MIDI file four.
    EXPECT_EQ(host.pianoRoll.size(), chopNotes(chops(), 9, engine::ChopMood::None, 1).size());
    EXPECT_THAT(hint(), testing::StartsWith(L"The phrase is in the piano roll."));
}

} // namespace
} // namespace test
