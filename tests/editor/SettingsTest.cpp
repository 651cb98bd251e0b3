// The Settings menu, the compressor's styles and the controller page.
#include "controls/Controls.h"
#include "editor/Preferences.h"
#include "editor/layout/HardwareGrid.h"
#include "platform/Services.h"
#include "platform/WideText.h"
#include "tests/support/EditorRig.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::ElementsAre;

// pick() chooses an entry of the Settings menu by its path of titles. entry() opens the menu
// without choosing and returns what it then says about that entry.
struct Settings : EditorTest {
    void pick(std::vector<std::wstring> titles) {
        // The choice must be in place first, because the menu is answered while the press is still
        // being handled.
        willPick(std::move(titles));
        press(Button::Settings);
    }
    MenuItem entry(const std::vector<std::wstring>& titles) {
        press(Button::Settings);
        return entryOf(window->menu, titles);
    }
};

TEST_F(Settings, EveryChoiceTakesEffectAndIsCheckedAfterwards) {
    // Each case pairs a menu path with the state it should lead to. The cases share one editor, so
    // each runs with the earlier choices still in force, and 1 semitone has to give way to 12.
    const struct {
        std::vector<std::wstring> titles;
        std::function<bool()> inEffect;
    } cases[] = {
        {{L"Look", L"Light"}, [] { return platform::setting("Skin", 0) == 2; }},
        {{L"Window size", L"175 %"}, [&] { return host.size.w == 1960 && platform::setting("Scale", 0) == 175; }},
        {{L"Pitch bend range", L"1 semitone"}, [&] { return sound.choice(Param::PitchBendRange) == 1; }},
        {{L"Pitch bend range", L"12 semitones"}, [&] { return sound.choice(Param::PitchBendRange) == 12; }},
        {{L"Mod wheel", L"Adds vibrato"}, [&] { return sound.isOn(Param::ModWheelTarget); }},
        {{L"Multicore"}, [&] { return sound.multicore() && host.stateChanges == 1; }},
        {{L"MIDI controller", L"Any other: standard MIDI numbers"}, [] { return controls::state().mode == 2; }},
        {{L"Map controller knobs"}, [&] { return sound.mapKnobs && page() == EditorPage::Controller; }},
    };
    for (const auto& [titles, inEffect] : cases) {
        SCOPED_TRACE(platform::utf8(titles.back()));
        // The choice must be neither checked nor in effect beforehand, or the checks after picking
        // it would prove nothing.
        EXPECT_FALSE(entry(titles).checked || inEffect());
        pick(titles);
        EXPECT_TRUE(inEffect());
        EXPECT_TRUE(entry(titles).checked);
    }
    EXPECT_TRUE(host.inStep());
}

TEST_F(Settings, TheCommandsDoTheirJobs) {
    // With the effects in their default order there is nothing to reset, so the entry is disabled.
    // The order set next, directly on the sound, enables it.
    EXPECT_TRUE(entry({L"Reset effects order"}).disabled);
    const engine::FxOrder reversed{6, 5, 4, 3, 2, 1, 0};
    sound.setFxOrder(reversed);
    pick({L"Reset effects order"});
    EXPECT_EQ(sound.effects.order.load(), engine::kFxDefault);
    press(Button::Undo);
    // Undo has to bring back the order and also rebuild the layout for it, or tiles would be hit
    // where they no longer stand.
    EXPECT_EQ(view().navigation.layout().builtFor.slotOrder, reversed);

    pick({L"Open preset folder"});
    EXPECT_THAT(system.revealed, ElementsAre(platform::documents() + "/Veltrinox/Presets"));
    pick({L"About Veltrinox"});
    EXPECT_THAT(window->messages, ElementsAre(testing::StartsWith(L"Veltrinox 1.0")));

    EXPECT_EQ(window->menu.front().text, L"Look");
    OpenEditor app(system, HostKind::Standalone);
    app.willPick({L"Audio devices..."});
    app.press(Button::Settings);
    EXPECT_THAT(app.host.appPicks, ElementsAre(PanelHost::kFirstAppMenuId));
}

TEST_F(Settings, OtherEditorsFollowANewScaleAndSkin) {
    // Both editors share the stored preferences. A choice made in one reaches the other at its
    // next tick, so every check on the other follows a tick.
    OpenEditor other(system);
    other.press(Button::SequencerTab);
    other.press(Button::PhraseCard);
    other.window->search.value().text = L"deep";
    other.tick();
    pick({L"Window size", L"200 %"});
    other.tick();
    // 200 % of 1120 by 672, the size without the keyboard strip.
    EXPECT_EQ(other.host.size, (Area{0, 0, 2240, 1344}));
    EXPECT_EQ(other.window->width, 2240);
    EXPECT_EQ(other.window->search.value().area, (Area{172, 920, 380, 52})) << "the search field moves with the page";
    EXPECT_EQ(other.window->searchText(), L"deep");

    other.settle();
    pick({L"Look", L"Dark"});
    other.tick();
    EXPECT_EQ(other.window->redraws, 1);
}

TEST_F(Settings, StoredSizesAreKeptInRange) {
    // A stored 90 is raised to 100 %, 125 is kept and 250 is lowered to 200 %, which is 2240 wide.
    for (const auto& [stored, width] : {std::pair{90, 1120}, {125, 1400}, {250, 2240}}) {
        platform::remember("Scale", stored);
        // Drops the value already read, so that the width comes from the newly stored one.
        editor::preferences::forget();
        EXPECT_EQ(Panel::width(), width);
        reopen();
        EXPECT_EQ(window->width, width);
    }
    // The scale is still 200 % from the last round: 672 units without the strip and 780 with it.
    EXPECT_EQ(std::pair(Panel::height(false), Panel::height(true)), std::pair(1344, 1560));
}

TEST_F(Settings, ACompressorStyleIsOneUndoStep) {
    const auto before = sound.save();
    const auto pickStyle = [&](const wchar_t* name) {
        willPick({name});
        press(Button::CompressorStyles);
    };
    press(Button::FxTab);
    pickStyle(L"Wall");
    // One pick edits 24 parameters in the host, yet the single Undo below must take them all back.
    EXPECT_EQ(host.edited.size(), 24U);
    for (const auto& [param, real] : {std::pair{Param::CompMix, 1.0},
                                      {Param::CompOutput, 10.5},
                                      {Param::CompLowRatio, 10},
                                      {Param::CompMidUpward, 0.7},
                                      {Param::CompHighGain, 2}})
        EXPECT_NEAR(sound.real(param), real, 1e-3);
    press(Button::Undo);
    EXPECT_EQ(sound.save(), before);

    pickStyle(L"Air");
    press(Button::CompressorSettings);
    pickStyle(L"Reset compressor");
    // The compressor started at its defaults, so resetting it after a style gives the same bytes
    // as before.
    EXPECT_EQ(sound.save(), before);
}

// Turns knob mapping on through the menu, which also opens the controller page that these tests
// click on.
struct Controller : Settings {
    Controller() { pick({L"Map controller knobs"}); }

    // Looked up afresh at each call, so a test sees the layout as its last step left it.
    static const engine::ControllerLayout& layout() { return *controls::state().layout; }
    static editor::Point knob(int index) { return editor::hardwareCell(layout(), index).centre(); }
    void turn(int cc) {
        // A new pickup for each turn, so nothing carries over from an earlier movement of the same
        // control.
        engine::KnobPickup pickup;
        controls::moved(sound, pickup, cc, 1, sound.mapKnobs);
        tick();
    }
};

TEST_F(Controller, TheMenuMarksTheChosenModelAndItsMaker) {
    press(Button::ControllerModel);
    EXPECT_TRUE(entryOf(window->menu, {L"Automatic (Any controller)"}).checked);
    for (const engine::ControllerModel& model : engine::kControllers) {
        const std::wstring maker = platform::wideText(model.maker), name = platform::wideText(model.model);
        // Ids of the models start at 3000 and follow the order of kControllers, so the place in
        // that array gives the id to pick.
        window->picks = {3000 + int(&model - engine::kControllers.data())};
        press(Button::ControllerModel);
        EXPECT_EQ(controls::state().mode, engine::layoutId(model));

        std::vector<MenuItem> marked = entry({L"MIDI controller"}).children;
        // Keeps the checked entries of the first level. One alone may remain, the maker, and the
        // model must be checked inside it.
        std::erase_if(marked, [](const MenuItem& item) { return !item.checked; });
        ASSERT_EQ(marked.size(), 1U);
        EXPECT_TRUE(entryOf(marked, {maker, name}).checked);
    }
    pick({L"MIDI controller", L"Automatic"});
    EXPECT_EQ(controls::state().mode, controls::kAutomatic);
}

TEST_F(Controller, KnobsAreTaughtAndForgotten) {
    turn(20);
    EXPECT_EQ(layout().knobs[0].cc, 20) << "an unknown controller's knobs take the controls in turn";

    click(knob(3));
    // A second click on the same knob calls the teaching off, so a third is needed to start it
    // again.
    click(knob(3));
    EXPECT_EQ(controls::state().learnTarget, controls::kNoTarget);
    click(knob(3));
    turn(27);
    EXPECT_EQ(layout().knobs[3].cc, 27);
    // The turn that teaches a knob sets the link; this second one moves the parameter to its full
    // value.
    turn(27);
    EXPECT_EQ(sound.value(layout().knobs[3].param.value()), 1);

    tick(700);
    EXPECT_TRUE(view().controller.flashing());
    tick(1);
    EXPECT_FALSE(view().controller.flashing());

    willPick({L"Back to the factory number"});
    rightClick(knob(3));
    // A knob of an unknown controller has no number of its own, so going back leaves it without
    // one.
    EXPECT_EQ(layout().knobs[3].cc, engine::kNoCC);
}

TEST_F(Controller, APresetButtonIsTaughtAndASecondClickTakesItAway) {
    press(Button::TeachNext);
    turn(40);
    EXPECT_EQ(controls::state().nextCC, 40);
    // With a button already taught, the first click starts teaching again and the second clears
    // the number 40.
    press(Button::TeachNext);
    press(Button::TeachNext);
    EXPECT_EQ(controls::state().nextCC, engine::kNoCC);
}

TEST_F(Controller, ATeachEndsWithItsPageOrItsEditorButNotWithAnother) {
    click(knob(1));
    // Another editor opens and closes at once; the teaching begun in this one must survive that.
    OpenEditor(system).close();
    EXPECT_EQ(controls::state().learnTarget, 1);
    press(Button::Done);
    EXPECT_EQ(controls::state().learnTarget, controls::kNoTarget);

    // Mapping is already on and its entry would switch it off, so the page is reopened through
    // another one.
    pick({L"MIDI controller", L"Show what each knob does..."});
    click(knob(1));
    close();
    EXPECT_EQ(controls::state().learnTarget, controls::kNoTarget);
}

} // namespace
} // namespace test
