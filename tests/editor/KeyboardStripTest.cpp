/*
 * Drives the keyboard strip at the foot of the editor with simulated pointer moves, then reads the
 * outcome from the test host, the sound and the window. Strip works in a plugin host with the
 * strip opened first; TempoField works in the standalone form, where a tempo field takes up part
 * of the strip. Positions are in unscaled layout units. The strip's octave and its visibility
 * outlive one editor, which is why some tests reopen the editor or open a second one.
 */
#include "editor/layout/StripLayout.h"
#include "platform/Services.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/EditorRig.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using editor::kModWheelBox;
using editor::kPitchWheelBox;
using editor::kTempoBox;
using editor::Point;
using testing::ElementsAre;

// Y grows downwards, so a positive distance gives a point higher up and a negative one a point
// below the centre.
Point above(const editor::Box& box, float units) {
    return {box.centre().x, box.centre().y - units};
}

struct Strip : EditorTest {
    Strip() { press(Button::Keyboard); }
};

TEST_F(Strip, SlidingPlaysEachKeyOnceAndLouderAtItsFront) {
    down({175, 684});
    EXPECT_NEAR(host.sounding.at(36), 0.3, 1e-4);
    move({176, 760});
    // 0.65 lies halfway between the 0.3 expected at y 684 and the 1 expected near y 768.
    move({200, 709.2f});
    EXPECT_NEAR(host.sounding.at(37), 0.65, 1e-4);
    // Leaves the strip with the button still down; coming back at another key must strike that key
    // and leave no earlier one sounding.
    move({200, 300});
    move({215, 767.9f});
    EXPECT_THAT(host.sounding, ElementsAre(testing::Pair(38, testing::FloatNear(1, 0.001f))));
    up();
    EXPECT_THAT(host.played, ElementsAre(36, 37, 38));
    EXPECT_TRUE(host.sounding.empty());
}

TEST_F(Strip, TheOctaveStopsAtItsEndsAndIsRemembered) {
    for (int i = 0; i < 5; ++i) press(Button::OctaveUp);
    reopen();
    // The far right key is 48 above the lowest, so a top octave of 72 gives note 120. Five steps
    // up from 36 would reach 96 if nothing stopped them.
    click({1100, 760});
    for (int i = 0; i < 9; ++i) press(Button::OctaveDown);
    click({175, 760});
    EXPECT_THAT(host.played, ElementsAre(120, 0));

    // A stored octave is brought down to a multiple of 12 and kept within 0 to 72: 40 becomes 36,
    // 100 becomes 72 and -5 becomes 0.
    for (const auto& [stored, octave] : {std::pair{40, 36}, {100, 72}, {-5, 0}}) {
        platform::remember("Keyboard octave", stored);
        reopen();
        EXPECT_EQ(view().gestures.strip.octave(), octave);
    }
}

TEST_F(Strip, ThePitchWheelSpringsBackAndTheModWheelStays) {
    down(kPitchWheelBox.centre());
    move(above(kPitchWheelBox, 15));
    EXPECT_EQ(sound.pitchWheel, 0.5f);
    move(above(kPitchWheelBox, -99));
    EXPECT_EQ(sound.pitchWheel, -1);
    up();
    EXPECT_EQ(sound.pitchWheel, 0);

    // The second drag carries on from where the first one left the wheel, so 0.6 is the sum of two
    // drags and two wheel notches.
    for (int i = 0; i < 2; ++i) drag(kModWheelBox.centre(), above(kModWheelBox, 15));
    wheel(kModWheelBox.centre(), 2);
    EXPECT_FLOAT_EQ(sound.modWheel, 0.6f);
    doubleClick(kModWheelBox.centre());
    EXPECT_EQ(sound.modWheel, 0);
}

TEST_F(Strip, InAPluginHostThereAreKeysWhereTheTempoWouldBe) {
    drag(kTempoBox.centre(), above(kTempoBox, 10));
    EXPECT_EQ(host.bpm, 120);
    EXPECT_EQ(host.played.size(), 1U);
}

TEST_F(Strip, HiddenFromAnotherEditorItLetsGo) {
    OpenEditor other(system);
    down({175, 760});
    other.press(Button::Keyboard);
    // The other editor changes a shared choice; this one acts on it at its next tick, and must
    // release the held key without any button-up.
    tick();
    EXPECT_TRUE(host.sounding.empty());
    EXPECT_EQ(host.size, (Area{0, 0, 1120, 672}));
    EXPECT_EQ(window->height, 672);
}

struct TempoField : EditorTest {
    TempoField() : EditorTest(HostKind::Standalone) {}
};

TEST_F(TempoField, IsDraggedAndWheeledInWholeBeatsOrTenths) {
    // Two units make one step: 9 units are 4.5 steps, rounded to 5, so 120 becomes 125. With the
    // fine flag a step is a tenth, and -6 units take off 0.3.
    drag(kTempoBox.centre(), above(kTempoBox, 9));
    EXPECT_DOUBLE_EQ(host.bpm, 125);
    drag(kTempoBox.centre(), above(kTempoBox, -6), true);
    EXPECT_DOUBLE_EQ(host.bpm, 124.7);
    wheel(kTempoBox.centre(), 2);
    wheel(kTempoBox.centre(), 1, true);
    EXPECT_DOUBLE_EQ(host.bpm, 126.8);
    drag(kTempoBox.centre(), above(kTempoBox, 700));
    EXPECT_EQ(host.bpm, 300);
}

TEST_F(TempoField, TappingFollowsTheLastSixTaps) {
    const auto tapAfter = [&](int milliseconds) {
        tick(milliseconds);
        press(Button::Tap);
        return host.bpm;
    };
    host.bpm = 99;
    EXPECT_EQ(tapAfter(0), 99);
    EXPECT_EQ(tapAfter(1000), 60);
    for (int i = 0; i < 3; ++i) tapAfter(500);
    // Six taps now span 3000 ms, five gaps of 600 ms on average, hence 100. The next tap pushes
    // out the oldest, leaving five gaps of 500 ms and 120.
    EXPECT_EQ(tapAfter(500), 100);
    EXPECT_EQ(tapAfter(500), 120);
    EXPECT_EQ(tapAfter(2001), 120) << "a new count";
    EXPECT_EQ(tapAfter(700), 85.7);
}

TEST_F(TempoField, TakesATypedTempoInAnyLocale) {
    const CommaLocale locale;
    host.bpm = 128.25;
    doubleClick(kTempoBox.centre());
    EXPECT_EQ(window->typing.value().text, L"128.3");
    EXPECT_THAT(hint(), testing::StartsWith(L"Type the tempo"));
    enter(L" 97.5 bpm");
    EXPECT_EQ(host.bpm, 97.5);

    // The first two lie just outside 20 to 300. Standard number parsing would accept "nan" and
    // would read 0x78 as 120, so both need refusing explicitly. Each refusal beeps once.
    for (const wchar_t* refused : {L"19.99", L"300.01", L"nan", L"0x78", L""}) {
        commandClick(kTempoBox.centre());
        enter(refused);
    }
    EXPECT_EQ(std::pair(host.bpm, system.beeps), std::pair(97.5, 5));

    willPick({L"Tempo: 97.5 BPM..."});
    press(Button::Settings);
    enter(L"300");
    EXPECT_EQ(host.bpm, 300);
}

} // namespace
} // namespace test
