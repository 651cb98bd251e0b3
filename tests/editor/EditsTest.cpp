// The edit path, undo, and typed values.
#include "engine/params/ParamValue.h"
#include "tests/support/EditorRig.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::ElementsAre;

struct Undo : EditorTest {};

TEST_F(Undo, QuickEditsOfOneParameterShareAStep) {
    // Waits the given time, turns the wheel one notch over the control and returns the undo depth,
    // so an unchanged number means the edit joined the step before it.
    const auto nudge = [&](Param param, int after) {
        tick(after);
        wheel(centreOf(param), 1);
        return undoDepth();
    };
    system.now = INT_MAX - 1000; // the clock wraps on the way
    EXPECT_EQ(nudge(Param::Drift, 0), 1U);
    EXPECT_EQ(nudge(Param::Drift, 900), 1U);
    // This edit comes 1800 after the first and still joins its step, because the gap is measured
    // from the latest edit. 900 is still inside the limit, 901 is not.
    EXPECT_EQ(nudge(Param::Drift, 900), 1U);
    EXPECT_EQ(nudge(Param::Drift, 901), 2U);
    EXPECT_EQ(nudge(Param::Glide, 1), 3U);
    // Coming back to Drift starts a new step, as the Glide edit in between ended its run.
    EXPECT_EQ(nudge(Param::Drift, 1), 4U);
    press(Button::Undo);
    // The undo brings the depth to 3. Joining the earlier run would leave it there, so 4 shows a
    // fresh step, which also clears what could be redone.
    EXPECT_EQ(nudge(Param::Drift, 1), 4U) << "an undo ends the run";
    EXPECT_EQ(view().edits.redoDepth(), 0U);
}

TEST_F(Undo, KeepsTheLatestHundredSteps) {
    std::vector<float> values;
    for (int i = 0; i < 150; ++i) {
        values.push_back(sound.value(Param::SubLevel));
        // Longer than the 900 within which edits share a step, so every notch gets its own.
        tick(1000);
        // Shift gives the fine notch. Full notches would bring the level to its end long before
        // 150 edits, and the later ones would change nothing.
        wheel(centreOf(Param::SubLevel), 1, true);
    }
    const float last = sound.value(Param::SubLevel);
    for (int i = 0; i < 150; ++i) press(Button::Undo);
    // Of 150 steps the first 50 are dropped, so undo stops at the value from before edit 50 and
    // the last 50 presses do nothing.
    EXPECT_EQ(sound.value(Param::SubLevel), values[50]);
    for (int i = 0; i < 150; ++i) press(Button::Redo);
    EXPECT_EQ(sound.value(Param::SubLevel), last);
    EXPECT_TRUE(host.inStep());
}

TEST_F(Undo, ReportsExactlyWhatItChanges) {
    press(Button::FxTab);
    const auto before = sound.save();
    commandClick(centreOf(Param::DelayFreeTime));
    enter(L"1.5 s");
    EXPECT_NEAR(sound.real(Param::DelayFreeTime), 1500, 0.1);
    // Typing a free time also sets the delay to Free. Both changes belong to one step, so the
    // single undo below has two parameters to report.
    EXPECT_EQ(sound.choice<engine::DelayTime>(Param::DelayTime), engine::DelayTime::Free);

    host.edited.clear();
    press(Button::Undo);
    EXPECT_THAT(host.edited, ElementsAre(Param::DelayTime, Param::DelayFreeTime));
    // Unlike the edited list, this counter was not cleared, so 1 covers the typed edit and the
    // undo together.
    EXPECT_EQ(host.stateChanges, 1);
    EXPECT_EQ(sound.save(), before);
}

/// The edit path alone.
struct EditPath : testing::Test, NewUser {
    // Builds a sound that differs from a new one in just two parameters, so the tests can name
    // exactly what a load should report.
    EditPath() {
        const auto other = std::make_unique<engine::Instrument>();
        other->setValue(Param::Drift, 1);
        other->setValue(Param::ModWheelTarget, 1);
        otherSound = other->save();
    }

    // The order of these members matters: surface refers to host, and edits refers to host, its
    // sound and surface, so each must be constructed after what it uses.
    TestHost host;
    editor::Surface surface{host, [] { return false; }};
    editor::Edits edits{host, *host.sound, surface, [] {}};
    engine::Bytes otherSound;
};

TEST_F(EditPath, APresetMayLeaveTheModWheelAlone) {
    ASSERT_TRUE(edits.load(otherSound, editor::ModWheel::Keep));
    EXPECT_THAT(host.edited, ElementsAre(Param::Drift));
    ASSERT_TRUE(edits.load(otherSound, editor::ModWheel::FromSound));
    // The list has grown since the first load. Drift was already 1 by then, so the second load
    // adds only ModWheelTarget.
    EXPECT_THAT(host.edited, ElementsAre(Param::Drift, Param::ModWheelTarget));
    EXPECT_TRUE(host.inStep());
}

TEST_F(EditPath, ASoundThatDoesNotLoadLeavesNoTrace) {
    // An edit and its undo leave one step to redo. A load that fails on the shortened data must
    // keep it, and must add no undo step.
    edits.once(Param::Glide, 0.5f);
    edits.undo();
    const int stateChanges = host.stateChanges;
    EXPECT_FALSE(edits.load(engine::ByteSpan(otherSound).first(60), editor::ModWheel::Keep));
    EXPECT_EQ(std::tuple(edits.undoDepth(), edits.redoDepth(), host.stateChanges), std::tuple(0U, 1U, stateChanges));
}

TEST_F(EditPath, OnlyTheNewestStepCanBeWithdrawn) {
    const editor::SnapshotId first = edits.snapshot(), second = edits.snapshot();
    // Discarding a snapshot that is not the newest is ignored. So is discarding one twice, or the
    // last call would take the first snapshot too.
    edits.discard(first);
    EXPECT_EQ(edits.undoDepth(), 2U);
    edits.discard(second);
    edits.discard(second);
    EXPECT_EQ(edits.undoDepth(), 1U);
}

struct Typing : EditorTest {};

TEST_F(Typing, OpensOnTheControlWithItsValue) {
    willPick({L"Window size", L"150 %"});
    press(Button::Settings);
    commandClick(centreOf(Param::FilterCutoff));
    ASSERT_TRUE(window->typing);
    EXPECT_EQ(window->typing->text, view().mirror.text(Param::FilterCutoff));
    // The area is in window pixels at 150 %: 60, 468, 72 and 22 times 1.5.
    EXPECT_EQ(window->typing->area, (Area{90, 702, 108, 33}));
    EXPECT_EQ(undoDepth(), 0U) << "the click is no press";
    enter(L"2k");
    EXPECT_NEAR(sound.real(Param::FilterCutoff), 2000, 0.1);
    EXPECT_FALSE(window->typing);
}

TEST_F(Typing, ChangesNothingUnlessANumberIsEntered) {
    // Neither a parameter with a list of choices nor a button opens a text field on a command
    // click.
    commandClick(centreOf(Param::FilterType));
    commandClick(centreOf(Button::Undo));
    EXPECT_FALSE(window->typing);

    commandClick(centreOf(Param::Drift));
    enter(L"\u0135"); // its low byte is the digit 5
    EXPECT_EQ(system.beeps, 1);

    const std::function<void()> waysOut[] = {[&] { panel->onTyped(false); }, [&] { click({5, 5}); }};
    for (const auto& leave : waysOut) {
        commandClick(centreOf(Param::Drift));
        // Puts a valid number in the field, so that a way out that wrongly accepted it would show
        // up as an edit at the end.
        window->typing.value().text = L"90";
        leave();
        EXPECT_FALSE(window->typing);
    }
    EXPECT_TRUE(host.edited.empty());
}

} // namespace
} // namespace test
