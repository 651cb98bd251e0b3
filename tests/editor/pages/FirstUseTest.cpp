// A new user makes a sound, gives Morph a source and plays a phrase, with nothing faked.
#include "editor/layout/ListLayout.h"
#include "engine/phrases/ChopPass.h"
#include "tests/support/PulseServer.h"
#include "tests/support/RealWindow.h"

#include <gmock/gmock.h>

#include <chrono>

namespace test {
namespace {

using engine::Imprint;

struct FirstUse : RealWindow {
    // The source is loaded in the background, so its name in the saved state shows when it has
    // arrived.
    bool morphsTowards(std::string_view name) {
        return screen.waitUntil([&] { return saved()->imprint.get().name == name; });
    }
    // Takes the frame in the middle, away from the start and end of the source, and returns the
    // index of its strongest band.
    long loudestBand() {
        const Imprint imprint = saved()->imprint.get();
        const auto levels = imprint.frame(imprint.frames / 2);
        return std::ranges::max_element(levels) - levels.begin();
    }
    double loudnessOfANote() {
        host.noteOn(57);
        const double level = rms(listen(1));
        host.noteOff(57);
        return level;
    }

    ScratchFolder folder;
};

TEST_F(FirstUse, ANewSoundIsMadeAndUndone) {
    screen.pickFromMenu({"Lead"});
    press(Button::Kind);
    press(Button::NewSound);
    // "Init" is the starting name; any other one shows that the new sound has been taken over.
    ASSERT_TRUE(screen.waitUntil([&] { return saved()->name() != "Init"; }));
    EXPECT_GT(loudnessOfANote(), 0.02);
    press(Button::Undo);
    EXPECT_EQ(saved()->name(), "Init");
}

TEST_F(FirstUse, AnMp3AndThenARecordingOfTheSameToneBecomeTheSource) {
    // Real tools make the MP3, so a machine without sox or lame fails at this line.
    const std::string mp3 = folder / "Whistle.mp3";
    ASSERT_EQ(run("sox -V1 -n -r 44100 -b 16 -t wav - synth 2 sine 880 vol 0.5 | lame --quiet - " + mp3).status, 0);
    press(Button::MorphTab);
    screen.answerPanel("Open", mp3);
    press(Button::LoadRecording);
    ASSERT_TRUE(morphsTowards("Whistle"));
    const long band = loudestBand();
    EXPECT_GT(loudnessOfANote(), 0.01);

    PulseServer loopback;
    // The same 880 Hz tone, lasting 60 seconds so that it outlives the three seconds of recording.
    loopback.play(sine(880, 0.5, 60, PulseServer::kRate));
    press(Button::Record);
    const auto enough = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    ASSERT_TRUE(screen.waitUntil([&] { return std::chrono::steady_clock::now() > enough; }));
    press(Button::Record);
    ASSERT_TRUE(morphsTowards("My recording"));
    // Both routes must put the tone in the same band, which would shift if one of them mistook the
    // sample rate.
    EXPECT_EQ(loudestBand(), band);
}

TEST_F(FirstUse, APhraseIsFoundHeardAndExported) {
    press(Button::SequencerTab);
    press(Button::PhraseCard);
    screen.type("piano house");
    // Returns the address of the phrase's table entry, so two choices can be compared by pointer
    // and a neighbour reached by arithmetic.
    const auto chosen = [&] { return &chopOf(saved()->phrases.settings()); };
    // The list follows the field on the next tick.
    const engine::Chop* clicked = nullptr;
    // The click is repeated on each try, because an early one may still hit the unfiltered list
    // and choose another phrase.
    ASSERT_TRUE(screen.waitUntil([&] {
        click(editor::kPhraseList.line(1).centre());
        clicked = chosen();
        return engine::kChopSubNames[clicked->genre][clicked->style] == std::string_view("Piano house");
    }));
    // The second line was clicked, so there is one above it to move to.
    screen.key("Up");
    ASSERT_TRUE(screen.waitUntil([&] { return chosen() == clicked - 1; })) << "the field keeps the keys after a click";
    EXPECT_GT(rms(listen(2)), 0.01) << "the preview";
    press(Button::Stop);
    // This second is thrown away to let the sound die down before the silence is measured.
    listen(1);
    EXPECT_LT(rms(listen(2)), 1e-4);
    press(Button::Play);
    EXPECT_GT(rms(listen(2)), 0.01);

    screen.answerPanel("Save", folder / "phrase.mid");
    press(Button::SaveMidi);
    // midicsv turns the file into text, where both the phrase's name and its notes can be looked
    // for.
    EXPECT_THAT(run("midicsv " + folder / "phrase.mid").output,
                testing::AllOf(testing::HasSubstr(chosen()->name), testing::HasSubstr("Note_on_c")));
}

} // namespace
} // namespace test
