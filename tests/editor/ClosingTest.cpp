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
    for (const auto& [way, at] : cases) {
        reopen();
        EXPECT_TRUE(sound.editorOpen);
        for (const Button button : way) press(button);
        down(at);
        move({at.x, at.y - 10});
        ASSERT_TRUE(view().gestures.active()) << at.x;
        close();
        EXPECT_TRUE(host.inStep());
        EXPECT_TRUE(host.sounding.empty());
        EXPECT_EQ(sound.pitchWheel, 0);
        EXPECT_EQ(sound.effects.compressor.solo, engine::Compressor::kNoSolo);
        EXPECT_FALSE(sound.editorOpen);
    }

    reopen();
    press(Button::FxTab);
    down({167, 100});
    close();
    EXPECT_EQ(sound.value(Param::DistortionMix), 0) << "a tile that was never released was not clicked";
}

} // namespace
} // namespace test
