// Drags, double clicks, the wheel and the right button on the sound's pages.
#include "editor/layout/EqPoints.h"
#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "tests/support/EditorRig.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using editor::Point;
using engine::Effect;
using engine::FxOrder;

struct Controls : EditorTest {};

TEST_F(Controls, FollowThePointerAsOneGestureAndOneUndoStep) {
    // A knob covers its range in 170 pixels, so 85 up adds 0.5 and 17 down takes 0.1. The sustain
    // faders need 138 pixels, so 69 down takes 0.5 and the 500 sideways count for nothing. With
    // shift a full travel gives only 0.12. The volume is pulled far past its end and gains just
    // the 0.25 that was left.
    const struct {
        Param param;
        Point motion;
        bool shift;
        float change;
    } cases[] = {
        {Param::SubLevel, {0, -85}, false, 0.5f},       {Param::NoiseLevel, {85, 0}, false, 0.25f},
        {Param::Glide, {0, -170}, true, 0.12f},         {Param::FilterCutoff, {0, 17}, false, -0.1f},
        {Param::AmpSustain, {500, 69}, false, -0.5f},   {Param::FilterSustain, {0, -138}, true, 0.12f},
        {Param::MasterVolume, {0, -900}, false, 0.25f},
    };
    for (const auto& [param, motion, shift, change] : cases) {
        const float before = sound.value(param);
        const std::size_t depth = undoDepth();
        const Point from = centreOf(param);
        down(from);
        // Two moves per drag, so the depth check below also shows that further moves add no steps
        // of their own.
        for (const float part : {0.3f, 1.0f}) move({from.x + part * motion.x, from.y + part * motion.y}, shift);
        // The host's edit stays open for as long as the button is held, and only the release
        // closes it.
        EXPECT_FALSE(host.inStep());
        up();
        EXPECT_NEAR(sound.value(param) - before, change, 1e-4) << engine::kParams[param].name;
        EXPECT_EQ(undoDepth(), depth + 1);
        EXPECT_TRUE(host.inStep());
    }
}

TEST_F(Controls, AKnobTurnsBackAtOnceFromItsEndAndResetsOnADoubleClick) {
    const Point at = centreOf(Param::Drift);
    down(at);
    move({at.x, at.y - 500});
    // The knob is at 1 after the first move, and 17 pixels back take 17 / 170 = 0.1 off. If the
    // overshoot were kept, the pointer would first have to travel back through it and the value
    // would stay at 1.
    move({at.x, at.y - 483});
    up();
    EXPECT_NEAR(sound.value(Param::Drift), 0.9, 1e-4);
    doubleClick(at);
    EXPECT_EQ(sound.value(Param::Drift), engine::defaultNorm(Param::Drift));
    // One undo goes back to 0.9, so the two presses of the double click and the reset leave a
    // single step.
    press(Button::Undo);
    EXPECT_NEAR(sound.value(Param::Drift), 0.9, 1e-4);
}

TEST_F(Controls, TheWheelStepsEachKindByItsOwnNotch) {
    // Choices move one entry a notch, and turning the wheel down goes forward through the list: -2
    // leads to entry 2. Whole numbers move by 1, even with shift. Levels move by 0.03, or 0.005
    // with shift, so two notches give 0.06 or 0.01. A level at its lower end stays at 0.
    const struct {
        Param param;
        float delta;
        bool shift;
        float real;
    } cases[] = {
        {Param::FilterType, -2, false, 2}, {Param::Osc2Octave, 1, false, 1},   {Param::Osc3Semitones, 3, false, 3},
        {Param::Osc1Voices, -1, true, 6},  {Param::SubLevel, 2, false, 0.06f}, {Param::NoiseLevel, 2, true, 0.01f},
        {Param::Osc2Level, -3, false, 0},
    };
    for (const auto& [param, delta, shift, real] : cases) {
        wheel(centreOf(param), delta, shift);
        EXPECT_NEAR(sound.real(param), real, 1e-4) << engine::kParams[param].name;
    }
}

TEST_F(Controls, SelectorsFlipOrOfferTheirChoices) {
    click(centreOf(Param::MonoLows));
    EXPECT_TRUE(sound.isOn(Param::MonoLows));
    // A parameter with two states flips on the click itself and shows no menu.
    EXPECT_TRUE(window->menu.empty());

    click(centreOf(Param::VoiceMode));
    EXPECT_EQ(window->menu, (std::vector<MenuItem>{{1, L"Poly", true}, {2, L"Mono"}, {3, L"Legato"}}));
    EXPECT_EQ(window->menuAt, (Area{916, 227}));
    // The one step comes from MonoLows. Without a pick the menu counts as dismissed and adds none.
    EXPECT_EQ(undoDepth(), 1U) << "dismissed";
    willPick({L"Legato"});
    click(centreOf(Param::VoiceMode));
    EXPECT_EQ(sound.choice<engine::VoiceMode>(Param::VoiceMode), engine::VoiceMode::Legato);
}

TEST_F(Controls, TheRightButtonOffersTheHostsMenuOrAReset) {
    // Moves Drift off its default first, so that a reset would be visible.
    host.automate(Param::Drift, 1);
    host.offersParamMenu = true;
    window->picks = {1};
    rightClick(centreOf(Param::Drift));
    EXPECT_EQ(host.menuParam, Param::Drift);
    // Item 1 was picked in the host's menu, which must not be mistaken for an item of the editor's
    // own menu and reset the value.
    EXPECT_EQ(sound.value(Param::Drift), 1);
    // A button can stand for a parameter too: the right button on the Morph tab asks for the menu
    // of MorphMode.
    rightClick(centreOf(Button::MorphTab));
    EXPECT_EQ(host.menuParam, Param::MorphMode);

    // While Glide is held the right click is ignored, so menuParam still holds the value from the
    // click before.
    down(centreOf(Param::Glide));
    rightClick(centreOf(Param::Drift));
    up();
    EXPECT_EQ(host.menuParam, Param::MorphMode) << "not during a drag";

    host.offersParamMenu = false;
    willPick({L"Reset to default"});
    rightClick(centreOf(Param::Drift));
    EXPECT_EQ(sound.value(Param::Drift), engine::defaultNorm(Param::Drift));
}

TEST_F(Controls, APressAfterALostReleaseEndsTheOldGesture) {
    // There is no up() for this press. The next press has to close the edit of Drift with the host
    // before it starts on Glide, and the moves that follow must reach Glide alone.
    down(centreOf(Param::Drift));
    drag(centreOf(Param::Glide), {0, 0});
    EXPECT_THAT(host.edited, testing::Each(Param::Glide));
    EXPECT_TRUE(host.inStep());
}

TEST_F(Controls, TheCursorShowsWhatAPressWouldDo) {
    using enum PanelWindow::Cursor;
    // The shape depends on what lies under the pointer, not just on the page. On the FX page, 831,
    // 380 is at the height where the crossovers are dragged. On the sequencer page, y 150 is above
    // the step rows, where the length marker is pulled.
    const struct {
        Button page;
        Point at;
        PanelWindow::Cursor shape;
    } cases[] = {
        {Button::SynthTab, {96, 400}, Arrow},      {Button::SynthTab, {96, 320}, Hand},
        {Button::Preview1, {500, 300}, Crosshair}, {Button::FxTab, {167, 100}, ResizeLeftRight},
        {Button::FxTab, {100, 140}, OpenHand},     {Button::FxTab, {831, 380}, ResizeLeftRight},
        {Button::SequencerTab, {500, 300}, Hand},  {Button::SequencerTab, {500, 150}, ResizeLeftRight},
        {Button::SequencerTab, {570, 30}, Hand},   {Button::MorphTab, {500, 200}, Arrow},
    };
    for (const auto& [pageButton, at, shape] : cases) {
        press(pageButton);
        // Only a move, with no button down: the shape must be right before anything is pressed.
        move(at);
        EXPECT_EQ(window->shape, shape) << at.x << ", " << at.y;
    }
}

struct Steps : EditorTest {
    Steps() { press(Button::SequencerTab); }
    // The centre of a step's column, at a distance below the top of the pitch row. Columns are
    // 63.5 wide from x 72, so cell(1, 40) is at 167.25, 206. A step outside 0 to 15 gives a point
    // beside the grid.
    static Point cell(int step, float down) { return {72 + 63.5f * (float(step) + 0.5f), 166 + down}; }
};

TEST_F(Steps, AStrokeStaysInItsRowAndSwitchesTheSequencerOn) {
    const auto before = sound.save();
    // Comes after the sound is saved, so ClearSteps at the end has to switch this step on again as
    // well as clear the painted pitches.
    sound.setStep(1, {.on = false});
    down(cell(0, 0));
    move(cell(1, 40));
    // Both coordinates are out of range: column 20 is held to the last step, 15, and a height that
    // belongs to a lower row still counts as pitch, held to -24.
    move(cell(20, 230));
    up();
    EXPECT_EQ(sound.stepAt(0).semitones, 24);
    // Painting a pitch also switches the step on, as the word has its on flag back.
    EXPECT_EQ(sound.stepWord(1), (engine::Step{.semitones = 12}.word()));
    EXPECT_EQ(sound.stepWord(15), (engine::Step{.semitones = -24}.word()));
    EXPECT_TRUE(sound.isOn(Param::Sequencer));
    EXPECT_EQ(std::pair(undoDepth(), host.stateChanges), std::pair(std::size_t{1}, 1));

    // The level row. Its top gives 255, its middle 128 and its bottom 13, so a click there does
    // not bring the level to 0. The lower 16 bits of the word stay the same, which shows that
    // pitch and switches are left alone.
    for (const auto& [below, level] : {std::pair{161.0f, 255}, {182.0f, 128}, {203.0f, 13}}) {
        click(cell(0, below));
        EXPECT_EQ(sound.stepWord(0), std::uint32_t(level << 16 | 88 << 8 | 1));
    }

    press(Button::ClearSteps);
    // The first stroke switched the sequencer on, so it has to go off again for the sound to match
    // the saved one.
    press(Button::SequencerPower);
    EXPECT_EQ(sound.save(), before);
}

TEST_F(Steps, SwitchesAllTakeTheOppositeOfTheFirst) {
    // Step 3 already has the state that the strokes will bring. If each step were flipped on its
    // own, it would end up the other way round from steps 2 and 4.
    sound.setStep(3, {.on = false, .slide = true});
    for (const float row : {210.0f, 235.0f}) {
        // The press on step 2 decides the value for the whole stroke: its switch goes off in one
        // row and its slide goes on in the other, and steps 3 and 4 copy that.
        down(cell(2, row));
        for (const int step : {3, 4}) move(cell(step, row));
        up();
    }
    for (const int step : {2, 3, 4}) EXPECT_EQ(sound.stepWord(step), (engine::Step{.on = false, .slide = true}.word()));
    EXPECT_EQ(sound.stepWord(5), engine::kDefaultStepWord);
}

TEST_F(Steps, TheMarkerEndsThePatternAtThePointer) {
    // The press is above the pitch row, on the marker's strip. From then on only the column
    // counts, even though the moves go down into the steps.
    down(cell(7, -10));
    EXPECT_EQ(sound.choice(Param::SequencerLength), 8);
    move(cell(7, 100));
    move(cell(-3, 100));
    up();
    EXPECT_EQ(sound.choice(Param::SequencerLength), 1);
    // Two reports for three positions: 8 and then 1. The move inside column 7 changes nothing, and
    // the column left of the grid is held to a length of 1.
    EXPECT_EQ(host.edited.size(), 2U);
}

struct Fx : EditorTest {
    Fx() { press(Button::FxTab); }
    FxOrder order() const { return sound.effects.order.load(); }
    // Reads the layout anew on each call, because the boxes move when the order changes. A centre
    // taken before a reorder would point at another effect's tile.
    Point tile(Effect effect) const { return view().navigation.layout().tileBoxes[effect].centre(); }
    Point header(Effect effect) const {
        const editor::Box box = view().navigation.layout().panelBoxes[effect];
        return {box.centre().x, box.y + 10};
    }
    // Works out the point's place from the mirror, so after an automated change a tick() is needed
    // before the position is up to date.
    Point eqPoint(int point) const { return {pointX(point, view().mirror), pointY(point, view().mirror)}; }
};

TEST_F(Fx, AClickOnATileSwitchesItsEffectAndRemembersTheMix) {
    const Point reverb = tile(Effect::Reverb);
    // A wobble of 4 pixels still counts as a click, not as a drag.
    drag(reverb, {reverb.x + 4, reverb.y});
    EXPECT_EQ(sound.value(Param::ReverbMix), 0.25f);
    // The mix that comes back is the latest one before switching off, here the automated 0.6 and
    // not the earlier 0.25.
    host.automate(Param::ReverbMix, 0.6f);
    click(reverb);
    EXPECT_EQ(sound.value(Param::ReverbMix), 0);
    click(reverb);
    EXPECT_EQ(sound.value(Param::ReverbMix), 0.6f);
    // The equalizer has a switch of its own instead of a mix, so the click changes that parameter.
    click(tile(Effect::Equalizer));
    EXPECT_FALSE(sound.isOn(Param::Eq));
    click(header(Effect::Chorus));
    EXPECT_EQ(sound.value(Param::ChorusMix), 0);
}

TEST_F(Fx, ATileSlidesPastTheCentresOfItsNeighbours) {
    down(tile(Effect::Phaser));
    // Tile centres are 144.2 apart from 167 on, so the next neighbour's is at 455.4. At 455 the
    // pointer has not passed it and the order stands.
    move({455, 100});
    EXPECT_EQ(order(), engine::kFxDefault);
    // Beyond 599.6, the centre of the fourth place, so effects 2 and 3 close up to the left and
    // the phaser lands behind them. The height of the pointer does not matter.
    move({600, 300});
    EXPECT_EQ(order(), (FxOrder{0, 2, 3, 1, 4, 6, 5}));
    EXPECT_NEAR(tile(Effect::Phaser).x, 599.6, 0.01);
    // The wheel is ignored while a tile is held, which is why no edit is reported below.
    wheel(centreOf(Param::ChorusRate), 1);
    move({-50, 100});
    up();
    EXPECT_EQ(order(), (FxOrder{1, 0, 2, 3, 4, 6, 5}));
    EXPECT_TRUE(host.edited.empty()) << "neither a click nor the wheel";
    EXPECT_EQ(std::pair(undoDepth(), host.stateChanges), std::pair(std::size_t{1}, 1));
    press(Button::Undo);
    EXPECT_NEAR(tile(Effect::Distortion).x, 167, 0.01);
}

TEST_F(Fx, APanelTakesThePlaceOfTheOneItIsDroppedOn) {
    down(header(Effect::Reverb));
    // The dragged panel goes into the target's slot and those in between move up by one: 4, 6, 5
    // becomes 6, 5, 4. It is not a swap of the two.
    move(header(Effect::Compressor));
    EXPECT_EQ(order(), (FxOrder{0, 1, 2, 3, 6, 5, 4}));
    move(header(Effect::Reverb));
    up();
    EXPECT_EQ(order(), engine::kFxDefault);
    // The order changed on the way but ended as it began, so there is neither an undo step nor a
    // notice to the host.
    EXPECT_EQ(std::pair(undoDepth(), host.stateChanges), std::pair(std::size_t{0}, 0));

    // Dropping over a control inside the panel works as well as over its header.
    drag(header(Effect::Reverb), centreOf(Param::PhaserMix));
    EXPECT_EQ(order(), (FxOrder{0, 4, 1, 2, 3, 6, 5}));
    EXPECT_EQ(std::pair(undoDepth(), host.stateChanges), std::pair(std::size_t{1}, 1));
}

TEST_F(Fx, AnEqPointFollowsThePointerWithoutJumping) {
    click({400, 355});
    EXPECT_EQ(undoDepth(), 0U) << "no point there";

    const Point bell = eqPoint(3);
    // Takes the point 5 pixels off its centre both ways. That offset must be kept through the
    // drag, so the targets below include it.
    down({bell.x + 5, bell.y - 5});
    // Pressing a point also selects it, and the width control now belongs to this bell.
    EXPECT_STREQ(controlOf(Param::EqBell2Width).label, L"Q");
    // Without the grab offset this is a third of the way along the 302 wide plot, which is 200 Hz,
    // and 31 pixels above the zero line at 420, which is 9 dB.
    move({262 + 302 / 3.0f + 5, 420 - 31 - 5});
    EXPECT_NEAR(sound.real(Param::EqBell2), 200, 0.1);
    EXPECT_NEAR(sound.real(Param::EqBell2Gain), 9, 0.01);
    EXPECT_EQ(hint(), L"Bell 2: 200 Hz, " + view().mirror.text(Param::EqBell2Gain));
    // One pixel above the zero line is close enough to give a gain of exactly 0.
    move({480, 420 - 1 - 5});
    EXPECT_EQ(sound.real(Param::EqBell2Gain), 0) << "snaps";
    move({480, 380});
    up();
    EXPECT_EQ(undoDepth(), 1U);

    // The wheel acts on the width of the selected point, bell 2, and takes 0.05 off per notch
    // upwards.
    wheel({400, 485}, 2);
    EXPECT_NEAR(sound.value(Param::EqBell2Width), engine::defaultNorm(Param::EqBell2Width) - 0.1, 1e-5);
    doubleClick(eqPoint(3));
    for (const Param param : {Param::EqBell2, Param::EqBell2Gain, Param::EqBell2Width})
        EXPECT_EQ(sound.value(param), engine::defaultNorm(param));
    EXPECT_TRUE(host.inStep());
}

TEST_F(Fx, ACutDraggedToItsEndIsOff) {
    // The ends lie 5 pixels inside the edges of the plot, so a cut switches off slightly before
    // the edge itself. The first drag to the middle makes sure it was on.
    for (const auto& [point, end] : {std::pair{0, 262 + 5.0f}, {5, 564 - 5.0f}}) {
        drag(eqPoint(point), {413, 360});
        EXPECT_TRUE(view().mirror.fxLit(Effect::Equalizer));
        drag(eqPoint(point), {end, 420});
        EXPECT_FALSE(view().mirror.fxLit(Effect::Equalizer));
    }
}

TEST_F(Fx, TheCrossoversStayAFifthApart) {
    host.automate(Param::CompHighCrossover, 1500);
    // The split's position is read from the mirror, which takes in the automated value on a tick.
    tick();
    drag({splitX(controlOf(Param::CompLowCrossover), view().mirror), 380}, {1100, 380});
    // The pointer goes well past the upper crossover, but the lower one stops at 1500 / 1.5 =
    // 1000. The second half checks the other side, where the upper one stops at 1000 * 1.5 = 1500.
    EXPECT_NEAR(sound.real(Param::CompLowCrossover), 1000, 0.1);
    host.automate(Param::CompHighCrossover, 9000);
    tick();
    drag({splitX(controlOf(Param::CompHighCrossover), view().mirror), 380}, {0, 380});
    EXPECT_NEAR(sound.real(Param::CompHighCrossover), 1500, 0.1);
}

TEST_F(Fx, TurningTheFreeTimeFreesTheDelayInTheSameStep) {
    const auto before = sound.save();
    drag(centreOf(Param::DelayFreeTime), {840, 150});
    EXPECT_EQ(sound.choice<engine::DelayTime>(Param::DelayTime), engine::DelayTime::Free);
    press(Button::Undo);
    // A single undo restores both the time and the delay's mode, so the two changes share a step.
    EXPECT_EQ(sound.save(), before);
}

TEST_F(Fx, TheLayoutStandsStillUnderAHeldControl) {
    const Point at = centreOf(Param::DelayTone);
    down(at);
    // The new filter setting puts the cutoff control where the tone control is. Swapping them at
    // once would pull the held knob away, so the layout waits for the release.
    host.automate(Param::DelayFilter, 2);
    tick();
    move({at.x, at.y - 17});
    EXPECT_EQ(view().navigation.hitTest().paramAt(at), Param::DelayTone);
    up();
    EXPECT_EQ(host.edited, std::vector{Param::DelayTone});
    EXPECT_EQ(view().navigation.hitTest().paramAt(at), Param::DelayFilterCutoff);
}

/// Every case is run twice: the second time it changes nothing.
struct GesturesRepeated : EditorTest {
    Point eqPoint(int point) const { return {pointX(point, view().mirror), pointY(point, view().mirror)}; }
};

TEST_F(GesturesRepeated, LeaveNoUndoStepWhenTheSoundIsUnchangedButEndTheHostsEdit) {
    const auto eqThereAndBack = [&] {
        const Point at = eqPoint(3);
        down(at);
        move({at.x + 40, at.y - 30});
        move(at);
        up();
    };
    const struct {
        const char* what;
        std::vector<Button> way; ///< to the page
        std::function<void()> gesture;
        // What the host must be told has ended, in order. A double click lists the parameters of
        // its first press and then those of the reset. Steps and waves are not parameters, so
        // their lists are empty.
        std::vector<Param> ended;
    } cases[] = {
        {"a knob clicked",
         {Button::SynthTab},
         [&] { click(centreOf(Param::FilterResonance)); },
         {Param::FilterResonance}},
        {"a fader clicked", {Button::SynthTab}, [&] { click(centreOf(Param::AmpAttack)); }, {Param::AmpAttack}},
        {"an EQ point clicked", {Button::FxTab}, [&] { click(eqPoint(3)); }, {Param::EqBell2, Param::EqBell2Gain}},
        {"an EQ point dragged back", {Button::FxTab}, eqThereAndBack, {Param::EqBell2, Param::EqBell2Gain}},
        {"a knob at its default double-clicked",
         {Button::SynthTab},
         [&] { doubleClick(centreOf(Param::FilterResonance)); },
         {Param::FilterResonance, Param::FilterResonance}},
        {"a knob at its default reset from its menu",
         {Button::SynthTab},
         [&] {
             tick(editor::Edits::kCoalesceMilliseconds + 1); // a change of its own, not one more of a run
             willPick({L"Reset to default"});
             rightClick(centreOf(Param::Drift));
         },
         {Param::Drift}},
        {"an EQ point at its default double-clicked",
         {Button::FxTab},
         [&] { doubleClick(eqPoint(3)); },
         {Param::EqBell2, Param::EqBell2Gain, Param::EqBell2, Param::EqBell2Gain, Param::EqBell2Width}},
        {"the EQ page's Reset with the point at its default",
         {Button::FxTab},
         [&] { press(Button::ResetEqPoint); },
         {Param::EqBell2, Param::EqBell2Gain, Param::EqBell2Width}},
        {"a step painted",
         {Button::SequencerTab},
         [&] {
             drag({104, 166}, {167, 200});
         },
         {}},
        {"a wave drawn",
         {Button::SynthTab, Button::Preview1},
         [&] {
             drag({1000, 300}, {1080, 250});
         },
         {}},
    };
    for (const auto& [what, way, gesture, ended] : cases) {
        for (const Button page : way) press(page);
        gesture();
        // The first run may change the sound, so the comparison starts here. The cases share one
        // sound, and each begins with whatever the earlier ones left.
        const auto before = sound.save();
        const std::size_t depth = undoDepth();
        host.ended.clear();
        gesture();
        ASSERT_EQ(sound.save(), before) << what << " changed the sound";
        EXPECT_EQ(undoDepth(), depth) << what;
        EXPECT_EQ(host.ended, ended) << what;
        EXPECT_TRUE(host.inStep()) << what;
    }
}

TEST_F(GesturesRepeated, AResetByDoubleClickIsOneUndoStep) {
    host.automate(Param::FilterResonance, 0.9f);
    doubleClick(centreOf(Param::FilterResonance));
    EXPECT_EQ(sound.value(Param::FilterResonance), engine::defaultNorm(Param::FilterResonance));
    EXPECT_EQ(undoDepth(), 1U);
    press(Button::Undo);
    EXPECT_NEAR(sound.value(Param::FilterResonance), 0.9f, 1e-6);
    EXPECT_EQ(undoDepth(), 0U);
}

TEST_F(GesturesRepeated, AnEqPointBroughtBackToThePressKeepsItsValues) {
    press(Button::FxTab);
    for (int point = 0; point < editor::kNumEqPoints; ++point) {
        const editor::EqPoint& row = editor::eqPointRow(point);
        // Values that do not fall on whole pixels. Working them out again from the pointer could
        // give slightly different numbers, so coming back to the press must restore the stored
        // ones for the saved bytes to match.
        for (const float value : {0.0213f, 0.3337f, 0.7771f}) {
            host.automate(row.frequency, engine::toReal(row.frequency, value));
            // Not every point has a gain, so the pointer must be checked before use.
            if (row.gain) host.automate(*row.gain, engine::toReal(*row.gain, value));
            tick();
            const auto before = sound.save();
            const std::size_t depth = undoDepth();
            const Point at = eqPoint(point);
            down(at);
            move({at.x + 30, at.y - 30});
            move(at);
            up();
            EXPECT_EQ(sound.save(), before) << "point " << point << " at " << value;
            EXPECT_EQ(undoDepth(), depth) << "point " << point << " at " << value;
        }
    }
}

TEST_F(Controls, TheMorphSliderJumpsToThePointer) {
    press(Button::MorphTab);
    // The slider starts at x 188 and 186 pixels are a quarter of its travel, so the press alone
    // sets 0.25 without any move.
    down({188 + 186, 330});
    EXPECT_EQ(sound.value(Param::MorphAmount), 0.25f);
    // The travel ends at 188 + 4 * 186 = 932. The pointer is beyond that, so the value is held at
    // 1, and its height is ignored.
    move({945, 0});
    up();
    EXPECT_EQ(sound.value(Param::MorphAmount), 1);
}

} // namespace
} // namespace test
