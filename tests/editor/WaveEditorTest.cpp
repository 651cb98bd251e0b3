/*
 * Drives the wave page as a user would, with clicks, strokes, menus and dropped files, and checks
 * the cycle that ends up in the sound. Screen points are worked out from a sample index or a
 * harmonic number, the panel turns them back into wave data, and the tests compare that with
 * cycles computed here. Opening the page already replaces the oscillator's shape with a drawn
 * copy, so it counts as an undo step.
 */
#include "editor/pages/OscWaves.h"
#include "engine/waves/WaveFile.h"
#include "tests/support/EditorRig.h"
#include "tests/support/Meters.h"
#include "tests/support/Scratch.h"
#include "tests/support/SynthRig.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using editor::Point;
using engine::Cycle;
using engine::makeShape;
using engine::Shape;
using testing::ElementsAre;

struct Waves : EditorTest {
    Cycle drawn(std::size_t osc = 0) const { return sound.waves[osc].cycle(); }
    // Half an index is added to hit the middle of a sample's column, and 1 lies at y 140, -1 at y
    // 446: sample(500, -0.5) is at about x 1064.3, y 369.5.
    static Point sample(int index, float value) { return {32 + 2.0625f * (float(index) + 0.5f), 293 - 153 * value}; }
    // Harmonics count from 1 and take 33 units each, with level 0 at the bottom edge: bar(1, 0.5)
    // is at x 48.5, y 293.
    static Point bar(int harmonic, float level) { return {32 + 33 * (float(harmonic) - 0.5f), 446 - 306 * level}; }

    void pickWave(Param wave, std::vector<std::wstring> titles) {
        willPick(std::move(titles));
        click(centreOf(wave));
    }
};

TEST_F(Waves, TheEditorOpensOnWhatTheOscillatorPlays) {
    host.automate(Param::Osc2PulseWidth, 20);
    press(Button::Preview2);
    EXPECT_EQ(page(), EditorPage::Wave2);
    // Automation gives the width in percent and the shape takes a fraction, so 20 becomes 0.2.
    EXPECT_EQ(drawn(1), makeShape(Shape::Pulse, 0.2f));
    EXPECT_EQ(view().waves.waveEdit(), drawn(1));
    EXPECT_TRUE(editor::playsDrawn(sound, 1));

    press(Button::Done);
    press(Button::Preview2);
    EXPECT_EQ(undoDepth(), 1U) << "the second opening changed nothing";
}

TEST_F(Waves, AStrokeLeavesNoGapsAndShiftDrawsOneLine) {
    press(Button::Preview1);
    Cycle expected = drawn();
    click(sample(500, -0.5f));
    expected[500] = -0.5f;
    EXPECT_LT(largestDifference(drawn(), expected), 1e-5);

    // One move covers 100 samples from right to left, and those between have to be filled in along
    // a ramp, with sample 250 at 0.5.
    drag(sample(300, 1), sample(200, 0));
    for (std::size_t i = 200; i <= 300; ++i) expected[i] = float(i - 200) / 100;
    EXPECT_LT(largestDifference(drawn(), expected), 1e-5);

    down(sample(0, 0));
    move(sample(450, 1));
    // Shift turns the stroke into a line from where it was pressed, so what the move to sample 450
    // drew has to vanish. The end at -3 counts as -1 before the line is laid: sample 50 becomes
    // -0.5, where limiting afterwards would give -1.
    move(sample(100, -3), true);
    up();
    for (std::size_t i = 0; i <= 100; ++i) expected[i] = -float(i) / 100;
    EXPECT_LT(largestDifference(drawn(), expected), 1e-5);

    press(Button::WaveUndo);
    tick();
    EXPECT_NEAR(view().waves.waveEdit()[50], makeShape(Shape::Saw)[50], 1e-4);
}

TEST_F(Waves, DrawnHarmonicsAreHeard) {
    for (const auto& [param, real] : {std::pair{Param::Osc1Voices, 1.0f},
                                      {Param::FilterCutoff, 20000.0f},
                                      {Param::FilterDrive, 0.0f},
                                      {Param::FilterResonance, 0.0f},
                                      {Param::Drift, 0.0f}})
        host.automate(param, real);
    press(Button::Preview1);
    press(Button::Sine);
    press(Button::HarmonicsMode);
    click(bar(1, 0.5f));
    drag(bar(3, 0.5f), bar(5, 0.01f));
    const engine::Harmonics harmonics = engine::spectrumOf(drawn());
    // A bar of level v stands for an amplitude of 1.28 * v * v, so 0.5 gives 0.32. Bar 4 lies
    // halfway along the drag, at 0.255. Bar 5 at 0.01 would give 0.000128, which is outside the
    // tolerance, so a bar that low has to count as 0.
    const double amplitudes[] = {0, 0.32, 0, 0.32, 1.28 * 0.255 * 0.255, 0};
    for (std::size_t k = 1; k <= 5; ++k) EXPECT_NEAR(std::abs(harmonics[k]), amplitudes[k], 1e-4) << k;

    sound.noteOn({.pitch = 5700, .gainLeft = 0.5f, .gainRight = 0.5f});
    const Recording heard = record(sound, 1);
    const auto levelAt = [&](double hertz) {
        return decibels(amplitudeAt(between(heard.left, 0.5, 1, 44100), hertz, 44100));
    };
    EXPECT_NEAR(levelAt(660), levelAt(220), 1);
    EXPECT_LT(levelAt(440), levelAt(220) - 30);

    click(bar(1, 1));
    EXPECT_EQ(peak(drawn()), 1) << "clipped";
    EXPECT_NEAR(std::abs(view().waves.harmonics()[1]), 1.28, 1e-6) << "but the bar stays as drawn";
}

TEST_F(Waves, DrawingAfterAnUndoIsHeardAgain) {
    press(Button::Preview1);
    press(Button::WaveUndo);
    ASSERT_FALSE(editor::playsDrawn(sound, 0));
    // After the undo the oscillator is back on its own shape, so this stroke has to switch it to
    // the drawn wave again, as one step.
    click(sample(9, 1));
    EXPECT_TRUE(editor::playsDrawn(sound, 0));
    EXPECT_EQ(undoDepth(), 1U);
}

TEST_F(Waves, TheMenuNamesEachOscillatorsOwnWaves) {
    const auto choicesOf = [&](Param wave) {
        click(centreOf(wave));
        std::wstring choices;
        for (const MenuItem& item : window->menu) {
            if (item.separator) break;
            choices += (item.checked ? L"*" : L"") + item.text + L";";
        }
        return choices;
    };
    EXPECT_EQ(choicesOf(Param::Osc1Wave), L"*Super Saw;Saw;Square;Triangle;Drawn;");
    EXPECT_EQ(choicesOf(Param::Osc3Wave), L"Super Saw;*Saw;Pulse;Triangle;Sine;Drawn;");
    EXPECT_TRUE(entryOf(window->menu, {L"My waves", L"Use Save in the wave editor to add one"}).disabled);

    for (const Param wave : {Param::Osc1Wave, Param::Osc2Wave}) {
        // Each name differs from the one before, so a pick that did nothing would show. The star
        // right before the name keeps Saw from matching Super Saw.
        for (const std::wstring name : {L"Triangle", L"Saw", L"Drawn", L"Super Saw"}) {
            pickWave(wave, {name});
            EXPECT_THAT(choicesOf(wave), testing::HasSubstr(L"*" + name + L";"));
        }
    }
    pickWave(Param::Osc2Wave, {L"Invert"});
    EXPECT_TRUE(sound.isOn(Param::Osc2Invert));
    pickWave(Param::Osc3Wave, {L"Vowels, high voice", L"O"});
    EXPECT_EQ(drawn(2), engine::vowelWave(3, 1, 261.63f));
    EXPECT_TRUE(editor::playsDrawn(sound, 2));
}

TEST_F(Waves, SuperSawOnlyRaisesWhatWouldMakeItThin) {
    host.automate(Param::Osc2Detune, 0);
    host.automate(Param::Osc2Mix, 0.2f);
    host.automate(Param::Osc2Stack, 3);
    pickWave(Param::Osc2Wave, {L"Super Saw"});
    // Detune is raised from 0 to 0.35 and the stack goes from 3 to 0, while the mix of 0.2 is
    // kept. All of it shares one undo step.
    EXPECT_EQ(std::tuple(sound.choice(Param::Osc2Voices), sound.choice(Param::Osc2Stack),
                         sound.value(Param::Osc2Detune), sound.value(Param::Osc2Mix), undoDepth()),
              std::tuple(7, 0, 0.35f, 0.2f, 1U));
}

TEST_F(Waves, ASavedWaveIsOfferedToEveryOscillator) {
    press(Button::Preview1);
    press(Button::SuperSaw);
    press(Button::Normalise);
    window->paths = {editor::waveFolder() + "/Söke.wav"};
    press(Button::SaveWave);
    EXPECT_EQ(window->saveRequest.name, "My wave");
    press(Button::Done);
    pickWave(Param::Osc3Wave, {L"My waves", L"Söke"});
    // One step of a 16-bit sample is the most that writing and reading the file may cost.
    EXPECT_LE(largestDifference(drawn(2), drawn(0)), 1.0 / 32767);
}

TEST_F(Waves, FilesAreDroppedOrOpenedAndBadOnesChangeNothing) {
    const ScratchFolder folder;
    store(folder / "sine.wav", engine::waveToWav(makeShape(Shape::Sine)));
    store(folder / "junk.wav", engine::asBytes("RIFF, but nothing more to it than that"));
    press(Button::Preview2);
    panel->onDrop(folder / "sine.wav");
    EXPECT_LT(largestDifference(view().waves.waveEdit(), makeShape(Shape::Sine)), 1e-4);

    const auto before = sound.save();
    panel->onDrop(folder / "missing.wav");
    willPick({L"Open a file..."});
    // The load takes the first path and the save the second, whose folder does not exist.
    window->paths = {folder / "junk.wav", folder / "missing/wave.wav"};
    press(Button::LoadWave);
    press(Button::SaveWave);
    const std::wstring unread = L"That file could not be read as a wave. Use a WAV or MP3.";
    EXPECT_THAT(window->messages,
                ElementsAre(unread, unread, L"The wave could not be saved there. Try another folder."));
    EXPECT_EQ(sound.save(), before);
    // The opening and the dropped sine are the two steps; the three failures add none.
    EXPECT_EQ(undoDepth(), 2U);
}

} // namespace
} // namespace test
