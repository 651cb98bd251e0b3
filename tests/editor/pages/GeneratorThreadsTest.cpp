/*
 * Plays a note on a second thread while generator jobs run, and checks what becomes of a job when
 * the editor closes or the sound is edited under it.
 */
#include "tests/support/EditorRig.h"
#include "tests/support/Process.h"
#include "tests/support/SynthRig.h"

#include <thread>

namespace test {
namespace {

/// An editor whose instrument is being played all the while.
struct GeneratorThreads : EditorTest {
    // As the last member it is destroyed first: jthread asks it to stop and joins it before the
    // instrument goes away.
    std::jthread audio{[this](const std::stop_token& stop) {
        sound.noteOn(keyInput(57));
        while (!stop.stop_requested()) {
            record(sound, 0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }};
};

TEST_F(GeneratorThreads, ClosingInTheMiddleOfAJobDropsItsSound) {
    const auto before = sound.save();
    press(Button::MorphTab);
    press(Button::IntoBass);
    ASSERT_EQ(view().generator.busyButton(), Button::IntoBass);
    reopen();
    tick();
    EXPECT_EQ(view().generator.busyButton(), std::nullopt);
    EXPECT_EQ(sound.save(), before);
}

TEST_F(GeneratorThreads, AnEditDuringAJobIsReplacedAndOneUndoAway) {
    const float level = sound.value(Param::NoiseLevel);
    press(Button::Polish);
    host.automate(Param::NoiseLevel, 0.5f);
    ASSERT_TRUE(waitUntil([&] {
        tick();
        return !view().generator.busyButton();
    }));
    // The job started from the sound before the edit, so its result brings the old level back, and
    // undo returns the edit.
    EXPECT_EQ(sound.value(Param::NoiseLevel), level);
    press(Button::Undo);
    EXPECT_EQ(sound.real(Param::NoiseLevel), 0.5f);
}

} // namespace
} // namespace test
