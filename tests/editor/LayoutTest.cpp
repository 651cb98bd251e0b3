/*
 * Checks the editor's geometry without opening a window. A Layout gives the boxes of buttons and
 * controls, a Mirror gives the parameter values that place splitters and EQ points, and HitTest
 * joins the two with what is showing to turn a point into an item. The first tests sweep the pages
 * for overlaps, unreachable items and wrong counts. The later ones pin down edges, reach and ties
 * at exact coordinates, including those of the keyboard strip and the controller page.
 */
#include "controls/Controls.h"
#include "editor/layout/EqPoints.h"
#include "editor/layout/HardwareGrid.h"
#include "editor/layout/HitTest.h"
#include "editor/layout/StripLayout.h"
#include "engine/params/ParamTable.h"
#include "engine/synth/SynthControls.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace editor {
namespace {

using testing::ElementsAre;

// Builds a mirror of a default sound with the given parameters changed, in real units such as
// hertz. The sound lives only inside this function, while the mirror outlives it.
Mirror mirrorWith(std::initializer_list<std::pair<Param, float>> reals = {}) {
    engine::SynthControls sound;
    for (const auto& [param, real] : reals) sound.setReal(param, real);
    Mirror mirror;
    mirror.refresh(sound);
    return mirror;
}

/// Every page in every form that it can take.
void forEachLayout(const std::function<void(const HitTest&)>& check) {
    const Mirror mirror = mirrorWith();
    // The loop runs up to Browser, so a page added after it in the enumeration would not be laid
    // out here.
    for (int page = 0; page <= int(EditorPage::Browser); ++page) {
        for (int form = 0; form < 12; ++form) {
            // Twelve forms pair both phrase views, the three values of form % 3 and both values of
            // insideFL exactly once each. delaySoft uses the same condition as insideFL, so those
            // two never vary apart.
            const PageChoices choices{EditorPage(page), form >= 6, form % 3, form % kNumEqPoints, form % 2 == 0};
            const Layout laidOut = layout({.delaySoft = form % 2 == 0, .arpLayout = form % 4 < 2}, choices);
            SCOPED_TRACE(testing::Message() << "page " << page << ", form " << form);
            check({laidOut, mirror, {choices, true, !choices.insideFL, true}});
        }
    }
}

TEST(Layout, EverythingOnShowHitTestsToItselfAndOverlapsNothing) {
    std::set<Param> reachable;
    std::set<Button> pressable;
    forEachLayout([&](const HitTest& hit) {
        std::vector<Box> boxes;
        for (int id = 0; id < kNumButtons; ++id) {
            const auto button = Button(id);
            if (!visible(button, hit.showing)) continue;
            boxes.push_back(hit.layout.buttons[button]);
            EXPECT_EQ(hit.itemAt(boxes.back().centre()), Item::button(button)) << id;
            pressable.insert(button);
        }
        for (int index = 0; const Ctl& ctl : hit.layout.ctls) {
            // The index must advance for hidden controls too, because an item names a control by
            // its place in the whole list.
            const Item item = Item::control(index++);
            if (!ctl.shownOn(hit.showing.choices.page)) continue;
            Point at = ctl.box.centre();
            // A splitter is grabbed at its line, whose place depends on the parameter value, and
            // not at the centre of its box.
            if (ctl.type == Type::Splitter) at.x = splitX(ctl, hit.mirror);
            EXPECT_EQ(hit.itemAt(at), item) << engine::kParams[ctl.param].name;
            EXPECT_EQ(hit.paramAt(at), ctl.param);
            reachable.insert(ctl.param);
            // Splitters may share one box, so a splitter whose box is already listed is not added
            // again. Any other control with a repeated box is added, and then fails the overlap
            // check below.
            if (std::ranges::find(boxes, ctl.box) == boxes.end() || ctl.type != Type::Splitter)
                boxes.push_back(ctl.box);
        }
        for (auto box = boxes.begin(); box != boxes.end(); ++box)
            for (auto other = boxes.begin(); other != box; ++other)
                EXPECT_FALSE(box->overlaps(*other)) << "at " << box->x << ", " << box->y;
    });
    EXPECT_EQ(pressable.size(), std::size_t{kNumButtons});

    std::vector<Param> withoutControl;
    // set_difference needs both ranges in the same ascending order: the set sorts itself, and
    // kAllParams has to follow the order of the enumeration.
    std::ranges::set_difference(engine::kAllParams, reachable, std::back_inserter(withoutControl));
    using enum Param;
    EXPECT_THAT(withoutControl, ElementsAre(Sequencer, MorphMode, PitchBendRange, Osc1Invert, Osc2Invert, Osc3Invert,
                                            Eq, SequencerMode, ModWheelTarget))
        << "only what a button, a tile or a menu sets";
}

TEST(Layout, PagesHaveTheirControlsAndButtons) {
    std::map<EditorPage, int> controls;
    // The layout lists the controls of every page at once, so one call is enough to count them. A
    // page without controls gets no entry in the map.
    for (const Ctl& ctl : layout({}, {}).ctls) ++controls[ctl.page];
    using enum EditorPage;
    EXPECT_EQ(controls,
              (std::map<EditorPage, int>{
                  {Every, 10}, {Synth, 58}, {Fx, 34}, {Sequencer, 7}, {Morph, 7}, {Unison, 30}, {Compressor, 26}}));

    // Buttons visible in every case of the table, whose figures count what comes on top. The plain
    // Synth page therefore shows 19 + 9 = 28.
    constexpr int kAlways = 19;
    const struct {
        Showing showing;
        int buttons;
    } cases[] = {
        {{{Wave2}}, 18},
        {{{Synth}}, 9},
        {{{Synth}, true}, 11},
        {{{Synth}, true, true}, 12},
        {{{Synth}, false, true}, 9},
        {{{Sequencer}}, 5},
        {{{Sequencer, true}}, 19},
        {{{.page = Sequencer, .phraseView = true, .insideFL = false}}, 18},
        {{{Morph}}, 12},
        {{.choices = {Morph}, .excerptMovable = true}, 14},
        {{{Fx}}, 3},
        {{{Unison}}, 1},
        {{{Compressor}}, 5},
        {{{Controller}}, 5},
        {{{Browser}}, 11},
    };
    for (const auto& [showing, buttons] : cases) {
        int count = 0;
        for (int id = 0; id < kNumButtons; ++id) count += visible(Button(id), showing) ? 1 : 0;
        EXPECT_EQ(count, kAlways + buttons) << "page " << int(showing.choices.page);
    }
}

TEST(HitTest, BoxesAreHalfOpenAndTilesFollowTheOrder) {
    const Mirror mirror = mirrorWith();
    // Slots 0 and 4 are swapped, so the first tile is the reverb and the fifth is the distortion.
    // The order moves the tiles but not the panels below them.
    const Layout laidOut = layout({.slotOrder = {4, 1, 2, 3, 0, 6, 5}}, {EditorPage::Fx});
    const HitTest hit{laidOut, mirror, {{EditorPage::Fx}}};
    // The top left corner belongs to the button, while its right edge at x 594 and its bottom edge
    // at y 52 do not.
    EXPECT_EQ(hit.buttonAt({544, 20}), Button::Save);
    EXPECT_FALSE(hit.buttonAt({594, 30}));
    EXPECT_FALSE(hit.buttonAt({560, 52}));

    EXPECT_EQ(hit.titleAt({167, 100}), engine::Effect::Reverb);
    EXPECT_EQ(hit.paramAt({744, 100}), Param::DistortionMix);
    EXPECT_EQ(hit.panelAt({100, 153}), engine::Effect::Distortion) << "the panels stay where they are";
    EXPECT_FALSE(hit.panelAt({100, 155}));
}

TEST(HitTest, TheNearerSplitterWinsWithinReach) {
    const Layout laidOut = layout({}, {EditorPage::Compressor});
    const auto found = [&](float highHz, float fromLowLine) {
        const Mirror mirror = mirrorWith({{Param::CompLowCrossover, 200}, {Param::CompHighCrossover, highHz}});
        // 20 Hz to 20 kHz is spread over 1056 units from x 32. 200 Hz is one of the three decades
        // up, so its line stands 352 units along.
        return HitTest{laidOut, mirror, {{EditorPage::Compressor}}}.paramAt({32 + 352 + fromLowLine, 150});
    };
    // The frequency whose line stands the given number of units to the right of the 200 Hz line.
    const auto linesApart = [](float units) { return 200 * std::pow(1000.0f, units / 1056); };
    // Here the point is 12 units from both lines, out of reach of either. In the next case it is 9
    // from the low line and 11 from the high one, and in the last 7 and 5.
    EXPECT_EQ(found(linesApart(24), 12), std::nullopt);
    EXPECT_EQ(found(linesApart(20), 9), Param::CompLowCrossover);
    EXPECT_EQ(found(linesApart(12), 7), Param::CompHighCrossover);
}

TEST(HitTest, EqPointsStandAtTheirValuesAndTheSelectedOneIsPreferred) {
    const Mirror mirror = mirrorWith(
        {{Param::EqBell1, 2000}, {Param::EqBell1Gain, 18}, {Param::EqBell2, 2000}, {Param::EqBell2Gain, 18}});
    EXPECT_NEAR(pointX(2, mirror), 262 + 302 * 2.0 / 3, 0.01);
    EXPECT_NEAR(pointY(2, mirror), 358, 0.01);
    EXPECT_NEAR(pointX(5, mirror), 262 + 302 * 0.986, 0.01);

    const Layout laidOut = layout({}, {EditorPage::Fx});
    const auto found = [&](int selected, float below) {
        return HitTest{laidOut, mirror, {{.page = EditorPage::Fx, .eqPoint = selected}}}.pointAt({463.3f, 358 + below});
    };
    // Points 2 and 3 stand on the same spot. With neither selected the lower index wins; a
    // selected one wins the tie and can also be grabbed from further away, at 17 units where the
    // other is missed.
    EXPECT_EQ(found(0, 15), 2);
    EXPECT_EQ(found(3, 15), 3);
    EXPECT_EQ(found(0, 17), std::nullopt);
    EXPECT_EQ(found(3, 17), 3);
}

TEST(StripLayout, EveryKeyCanBeHitAndTheBlackOnesLieOnTop) {
    for (const bool standalone : {false, true}) {
        for (int key = 0; key < kStripKeys; ++key) {
            const Box box = keyBox(key, standalone);
            // One unit above the bottom of its own box, a white key is clear of the shorter black
            // ones, and a black key still covers the white ones.
            EXPECT_EQ(keyAt({box.centre().x, box.bottom() - 1}, standalone), key);
        }
        EXPECT_NEAR(keyBox(48, standalone).right(), standalone ? 1016 : 1104, 0.01);
        EXPECT_EQ(keyAt({keyBox(0, standalone).right() - 1, 700}, standalone), 1);
        EXPECT_EQ(keyAt({keyBox(4, standalone).right() - 1, 700}, standalone), 4) << "nothing between E and F";
    }
}

TEST(HardwareGrid, CentresItsCellsAndTightensThreeRows) {
    const auto controller = [](std::size_t knobs, std::size_t faders, int columns) {
        using Controls = std::vector<engine::ControllerLayout::Control>;
        return engine::ControllerLayout{Controls(knobs), Controls(faders), columns};
    };
    // Four columns of 118 centred in 1120 start at x 324, and index 4 opens the second row, 76
    // further down than the first.
    EXPECT_EQ(hardwareCell(controller(8, 9, 4), 4), (Box{324, 220, 118, 76}));
    // Indices count the knobs first, so 9 is the second fader. Twelve faders do not fit at 118
    // each, so they narrow to 88 and fill 1056 units from x 32.
    EXPECT_EQ(hardwareCell(controller(8, 12, 4), 9), (Box{120, 304, 88, 112}));
    // Three rows shrink to 58 each; index 16 opens the third, two rows below a top of 144.
    EXPECT_EQ(hardwareCell(controller(24, 0, 8), 16), (Box{88, 260, 118, 58}));
    EXPECT_EQ(hardwareCell(controller(0, 1, 8), 0), (Box{501, 152, 118, 112}));
}

} // namespace
} // namespace editor
