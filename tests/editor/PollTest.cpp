// What the editor notices, what it asks to have drawn again, and what the hint line says.
#include "editor/HintTables.h"
#include "engine/params/ParamTable.h"
#include "platform/Gdiplus.h"
#include "tests/support/EditorRig.h"
#include "tests/support/Meters.h"
#include "tests/support/SynthRig.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using editor::Box;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Starts settled, so that whatever a test then finds marked comes from its own steps and not from
// opening the editor.
struct Poll : EditorTest {
    Poll() { settle(); }

    // Ticks once and returns the boxes marked for redrawing, expecting no redraw of the whole
    // window. The marks are read before settle() clears them, and each is shrunk by the 3 units of
    // margin it was marked with, so that it equals the box of the control.
    std::vector<Box> dirtyAfterTick() {
        tick();
        EXPECT_EQ(window->redraws, 0);
        std::vector<Box> boxes;
        for (const Box& box : view().surface.dirty()) boxes.push_back(box.grown(-3));
        EXPECT_EQ(window->redrawnAreas.empty(), boxes.empty());
        settle();
        return boxes;
    }
    // The counterpart for larger changes: true when the tick asked for the whole window.
    bool repaintsAfterTick() {
        tick();
        const bool whole = window->redraws > 0;
        settle();
        return whole;
    }
    // Feeds the scope directly, past the synth. The length is taken from the left channel, so the
    // right one must be at least as long.
    void play(Signal left, Signal right) { sound.scope.feed({left.data(), right.data(), int(left.size())}); }
    void play(const Signal& mono) { play(mono, mono); }
};

TEST_F(Poll, AnIdleEditorAsksForNothingOnAnyPage) {
    press(Button::Keyboard);
    using enum Button;
    for (const Button way :
         {Preview1, SynthTab, Unison1, SequencerTab, PhraseCard, MorphTab, FxTab, CompressorSettings, PresetName}) {
        press(way);
        settle();
        for (int i = 0; i < 10; ++i) {
            record(sound, 0.033); // a host goes on asking for silence
            EXPECT_THAT(dirtyAfterTick(), IsEmpty()) << int(way);
        }
    }
}

TEST_F(Poll, AutomationMarksOnlyWhatShowsIt) {
    host.automate(Param::Drift, 1);
    // Drift has a knob on the open page, so its box alone is marked. The reverb size has none
    // there, and changing it marks nothing.
    EXPECT_THAT(dirtyAfterTick(), ElementsAre(controlOf(Param::Drift).box));
    host.automate(Param::ReverbSize, 1);
    EXPECT_THAT(dirtyAfterTick(), IsEmpty());

    for (const Param drawnElsewhere : {Param::Osc2PulseWidth, Param::ReverbMix, Param::EqLowGain, Param::MorphMode}) {
        host.automate(drawnElsewhere, 10);
        EXPECT_TRUE(repaintsAfterTick()) << engine::kParams[drawnElsewhere].name;
    }
    press(Button::FxTab);
    settle();
    // Drift was set to 1 above, so 0 is a real change. On this page it costs a whole frame instead
    // of a box.
    host.automate(Param::Drift, 0);
    EXPECT_TRUE(repaintsAfterTick());
}

TEST_F(Poll, HoveringKnobsMarksThemAndTheHintLine) {
    move(centreOf(Param::Drift));
    settle();
    move(centreOf(Param::Glide));
    // Both knobs are marked, the one left and the one entered, and the line whose text changes
    // with them. Moving to a button or out of the window redraws everything instead.
    EXPECT_THAT(dirtyAfterTick(),
                ElementsAre(controlOf(Param::Drift).box, controlOf(Param::Glide).box, editor::Layout::hintBox));
    move(centreOf(Button::Save));
    EXPECT_TRUE(repaintsAfterTick());
    panel->onLeave();
    EXPECT_TRUE(repaintsAfterTick());
}

TEST_F(Poll, AFrameAnswersThePixelsItCovered) {
    willPick({L"Window size", L"150 %"});
    press(Button::Settings);
    press(Button::Keyboard);
    Gdiplus::Bitmap corner(1, 1);
    Gdiplus::Graphics graphics(corner);
    // At 150 % the window of 1120 by 780 units, strip included, measures 1680 by 1170 pixels. The
    // one-pixel bitmap does not limit the area that paint() reports.
    EXPECT_EQ(panel->paint(graphics, false), (Area{0, 0, 1680, 1170}));
    EXPECT_EQ(panel->paint(graphics, false), Area{});
    sound.pitchWheel = sound.modWheel = 1;
    EXPECT_EQ(panel->paint(graphics, false), (Area{22, 1021, 100, 118}));
    // Device areas are clipped to the window: y 770 becomes pixel 1155, which leaves 15 rows, and
    // x is cut to the full width.
    EXPECT_EQ(view().surface.device({-10, 770, 2000, 50}), (Area{0, 1155, 1680, 15}));
    sound.keysDown.press(60);
    // One key marks the whole keyboard. Its right edge of 1104 units, plus the margin of 3, times
    // 1.5, is 1660.5, rounded outwards to 1661, which is 250 + 1411.
    EXPECT_THAT(std::vector{panel->paint(graphics, false)}, ElementsAre(Area{250, 1009, 1411, 148}));
}

TEST_F(Poll, MetersJumpUpAndSinkToExactlyZero) {
    play({0.001f});
    EXPECT_THAT(dirtyAfterTick(), IsEmpty());
    play({0.5f}, {-1});
    tick();
    tick();
    // The first tick jumps to the peaks, 0.5 and the absolute value of -1; the second multiplies
    // them by 0.86.
    EXPECT_THAT(view().meters.meterLevels(), ElementsAre(0.43f, 0.86f));
    for (int i = 0; i < 300; ++i) tick();
    // Multiplying by 0.86 three hundred times would still leave a tiny positive float, so reaching
    // 0 needs a cut-off. Without one the meters would never come to rest.
    EXPECT_THAT(view().meters.meterLevels(), ElementsAre(0, 0));
    EXPECT_EQ(view().surface.dirty().size(), 1U) << "a window that is never painted gathers no boxes";

    press(Button::FxTab);
    settle();
    engine::Compressor& compressor = sound.effects.compressor;
    compressor.levelMeters[1] = compressor.levelMeters[1] + 0.15f;
    compressor.gainMeters[1] = -0.05f;
    // Neither the risen level meter nor a gain change of 0.05 is worth a redraw here; a gain
    // change of 0.15 is.
    EXPECT_THAT(dirtyAfterTick(), IsEmpty());
    compressor.gainMeters[1] = -0.15f;
    EXPECT_THAT(dirtyAfterTick(), ElementsAre(editor::Layout::fxBands));
}

TEST_F(Poll, TheSpectrumShowsAToneAtItsPlaceAndLevelAndThenComesToRest) {
    press(Button::FxTab);
    // Exactly 58 cycles fit into 4096 samples, so the tone does not smear into neighbouring bands.
    // The 0.13 s played hold more than 5700 samples, enough to fill that length.
    constexpr double kHertz = 44100.0 * 58 / 4096; // 624 Hz, in band 37
    play(sine(kHertz, 0.05, 0.13, 44100));
    tick(60);
    const auto& bands = view().spectrum.bands();
    EXPECT_EQ(std::ranges::max_element(bands) - bands.begin(), 37);
    // Full scale is 1 and the range is 66 dB, with a lift that grows with the band. A level of
    // 0.05 is -26.0 dB, band 37 adds 7.4 dB, and the bar stands at about 0.72.
    EXPECT_NEAR(bands[37], 1 + (decibels(0.05) + 14.955 * 37 / 75) / 66, 0.002);
    EXPECT_EQ(bands[20] + bands[60], 0);

    const float before = bands[37];
    // The bands are renewed every 60 ms, so 59 ms after the last renewal nothing has moved.
    tick(59);
    EXPECT_EQ(bands[37], before);
    int updates = 0;
    // No new sound arrives, so the bars sink until the scope is quiet. The limit of 99 stops the
    // loop if they never do.
    for (; !view().spectrum.scopeQuiet() && updates < 99; ++updates) tick(60);
    EXPECT_EQ(updates, 12);
}

TEST_F(Poll, VeilsFollowTheSound) {
    // Each control paired with the parameter that brings it into use. The control must count as
    // idle until that parameter, raised to its maximum, has been picked up by a tick.
    const std::pair<Param, Param> needs[] = {
        {Param::MorphGrain, Param::MorphMode},    {Param::SequencerKeys, Param::VoiceMode},
        {Param::DelayFreeTime, Param::DelayTime}, {Param::DelayFilterResonance, Param::DelayFilter},
        {Param::Lfo2AmountB, Param::Lfo2TargetB}, {Param::Lfo3AmountA, Param::Lfo3TargetA},
    };
    for (const auto& [control, enabler] : needs) {
        EXPECT_TRUE(view().mirror.idle(control)) << engine::kParams[control].name;
        host.automate(enabler, engine::kParams[enabler].maximum);
        tick();
        EXPECT_FALSE(view().mirror.idle(control)) << engine::kParams[control].name;
    }
}

struct HintLine : EditorTest {};

TEST(HintTables, EveryParameterHasAShortHintWithNoFinalStop) {
    for (const Param param : engine::kAllParams) {
        // An ASSERT, because building a string_view from a null pointer on the next line would be
        // undefined.
        ASSERT_NE(editor::kHints[param], nullptr) << engine::kParams[param].name;
        const std::wstring_view hint = editor::kHints[param];
        EXPECT_TRUE(hint.size() <= 110 && !hint.ends_with(L'.')) << engine::kParams[param].name;
    }
}

TEST_F(HintLine, ExplainsWhatThePointerIsOn) {
    press(Button::Keyboard);
    // The hint for the mod wheel depends on its target; the case at {60, 700} expects the vibrato
    // text.
    host.automate(Param::ModWheelTarget, 1);
    const struct {
        Button page;
        editor::Point at;
        const wchar_t* text;
    } cases[] = {
        {Button::SynthTab, {5, 5}, L"right-click to automate."},
        {Button::SynthTab, {5, 5}, L"double-click to reset, Ctrl+click to type a value, right-click"},
        {Button::SynthTab,
         {940, 220},
         L"Voice Mode: Poly.  Poly plays chords. Mono restarts each note, Legato joins them"},
        {Button::SynthTab, {620, 30}, L"Undo the last change of any kind"},
        {Button::SynthTab, {60, 700}, L"drag up to add vibrato. It stays"},
        {Button::SynthTab, {500, 750}, L"Slide across the keys"},
        {Button::SequencerTab, {500, 150}, L"Sequencer Length: 16 steps.  Drag the marker"},
        {Button::FxTab, {167, 100}, L"Click to switch this effect"},
        {Button::FxTab, {100, 140}, L"Drag this effect onto another"},
        {Button::FxTab, {400, 360}, L"Drag a point to lift or cut"},
        {Button::FxTab, {831, 380}, L"where the two bands meet"},
    };
    for (const auto& [pageButton, at, text] : cases) {
        press(pageButton);
        move(at);
        EXPECT_THAT(hint(), HasSubstr(text));
    }
    press(Button::SynthTab);
    press(Button::Preview1);
    move(centreOf(Button::WaveUndo));
    EXPECT_EQ(hint(), L"");
}

TEST_F(HintLine, AHeldControlKeepsTheLineAndShowsItsValue) {
    const editor::Point at = centreOf(Param::SubLevel);
    down(at);
    move({at.x, at.y - 85});
    // 85 units are half of a knob's travel. The pointer is by then well off the knob, yet the line
    // must stay with the control being held.
    EXPECT_THAT(hint(), StartsWith(L"Sub Level: 50 %.  "));
}

TEST_F(HintLine, APhraseRowThatASearchTookAwayHasNoHint) {
    press(Button::SequencerTab);
    press(Button::PhraseCard);
    move({800, 435});
    EXPECT_THAT(hint(),
                testing::AllOf(StartsWith(L"Variations: "), testing::EndsWith(L"sets how long, in part of a bar")));
    move({200, 440});
    EXPECT_THAT(hint(), HasSubstr(L" bars, written at "));
    window->search.value().text = L"no phrase has this name";
    // The pointer has not moved; the tick alone must notice that the row beneath it is gone.
    tick();
    EXPECT_EQ(hint(), L"");
}

TEST_F(HintLine, PromptsComeBeforeMessagesAndBothShowWithHintsOff) {
    OpenEditor app(system, HostKind::Standalone);
    // Hints go off, mapping goes on and off again and leaves a message, and the tempo entry then
    // opens a field whose prompt covers that message.
    for (const wchar_t* title :
         {L"Show hints", L"Map controller knobs", L"Map controller knobs", L"Tempo: 120 BPM..."}) {
        app.willPick({title});
        app.press(Button::Settings);
    }
    EXPECT_THAT(app.hint(), StartsWith(L"Type the tempo"));
    app.panel->onTyped(false);
    // A message lasts 6000 ms: it returns when typing is cancelled, still stands at 5999 and is
    // gone one tick later, with a single area redrawn.
    app.tick(5999);
    EXPECT_THAT(app.hint(), StartsWith(L"Your controller's knobs no longer"));
    app.settle();
    app.tick(1);
    EXPECT_EQ(app.hint(), L"");
    EXPECT_EQ(app.window->redrawnAreas.size(), 1U);
    reopen();
    EXPECT_EQ(hint(), L"") << "the choice is remembered";
}

} // namespace
} // namespace test
