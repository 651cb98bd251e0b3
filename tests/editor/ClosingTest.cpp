// The host may close the editor at any moment.
#include "editor/layout/StripLayout.h"
#include "tests/support/EditorRig.h"

namespace test {
namespace {

struct Closing : EditorTest {};

TEST_F(Closing, InTheMiddleOfAGestureLeavesNothingBehind) {
    press(Button::Keyboard);
    const struct {
        std::vector<Button> way;
        editor::Point at;
    } cases[] = {
        {{}, {500, 750}},
        {{}, editor::kPitchWheelBox.centre()},
        {{}, {96, 400}},
        {{Button::FxTab}, {393, 420}},
        {{Button::FxTab, Button::CompressorSettings, Button::SoloMid}, {60, 350}},
    };
    // The same fixture is closed and reopened for each case, so anything one case left held would
    // carry over into the next.
    for (const auto& [way, at] : cases) {
        reopen();
        EXPECT_TRUE(sound.editorOpen);
        for (const Button button : way) press(button);
        down(at);
        move({at.x, at.y - 10});
        // Stops the run if the point hit nothing, since the checks after close() would then pass
        // without a gesture to end.
        ASSERT_TRUE(view().gestures.active()) << at.x;
        close();
        EXPECT_TRUE(host.inStep());
        EXPECT_TRUE(host.sounding.empty());
        EXPECT_EQ(sound.pitchWheel, 0);
        // Only the last case presses SoloMid, so that is the one where closing has a solo to take
        // back.
        EXPECT_EQ(sound.effects.compressor.solo, engine::Compressor::kNoSolo);
        EXPECT_FALSE(sound.editorOpen);
    }

    reopen();
    press(Button::FxTab);
    // This is the Distortion tile. A completed click would switch the effect on and raise its mix
    // above 0, so closing must not count as the release.
    down({167, 100});
    close();
    EXPECT_EQ(sound.value(Param::DistortionMix), 0) << "a tile that was never released was not clicked";
}

// The plugin may go along with its editor. Under the address sanitizer any later touch of the instrument shows.
TEST(ClosingInsideADialog, TouchesNeitherHostNorInstrumentAfterwards) {
    const std::function<void(EditorRig&)> openers[] = {
        [](EditorRig& rig) { rig.press(Button::Settings); },
        [](EditorRig& rig) { rig.press(Button::QuickMenu); },
        [](EditorRig& rig) { rig.press(Button::Save); },
        [](EditorRig& rig) { rig.press(Button::Kind); },
        [](EditorRig& rig) { rig.click(rig.centreOf(Param::FilterType)); },
        [](EditorRig& rig) { rig.rightClick(rig.centreOf(Param::Drift)); },
        [](EditorRig& rig) {
            // With this set, the right click brings up the host's own menu instead of the
            // editor's, which is a separate modal path.
            rig.host.offersParamMenu = true;
            rig.rightClick(rig.centreOf(Param::Drift));
        },
        [](EditorRig& rig) { rig.panel->onDrop("/nowhere/at all.VELTRINOX"); },
        [](EditorRig& rig) {
            rig.press(Button::Preview1);
            rig.press(Button::SaveWave);
        },
        [](EditorRig& rig) {
            rig.press(Button::PresetName);
            rig.press(Button::PasteText);
        },
        [](EditorRig& rig) {
            rig.press(Button::MorphTab);
            rig.press(Button::LoadRecording);
        },
    };
    for (const auto& open : openers) {
        EditorRig rig;
        rig.window->picks = {1};
        // Runs while the dialog or menu is up. The code that opened it then resumes with both the
        // panel and the instrument already destroyed.
        rig.window->whileModal = [&rig] {
            rig.close();
            rig.host.sound.reset();
        };
        open(rig);
        // A null panel proves that whileModal ran. The pointer difference is the index of the
        // opener, 0 for Settings.
        EXPECT_EQ(rig.panel, nullptr) << "nothing modal was shown in case " << &open - openers;
    }
}

} // namespace
} // namespace test
