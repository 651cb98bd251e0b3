// The graphs are read back from their pixels and held against what the engine does.
#include "tests/editor/paint/Snapshot.h"

#include "editor/layout/ListLayout.h"
#include "engine/phrases/ChopPass.h"
#include "engine/phrases/ChopScales.h"
#include "tests/support/EffectsRig.h"

#include <gmock/gmock.h>

namespace {

using namespace editor;
using namespace test;

struct Graphs : PaintTest {};

// Lets the audio rig play the same knobs that the picture was painted from.
EffectsRig::Values valuesFor(const Knobs& knobs) {
    EffectsRig::Values values;
    for (const Knob& knob : knobs) values.emplace_back(knob.param, knob.real);
    return values;
}

/// Where a curve crosses the vertical at `x`.
float curveY(const Snapshot& frame, const Box& graph, float x) {
    // Takes the middle of all accent pixels in a strip one unit wide. Anything else in that colour
    // in the strip would shift the result.
    return frame.extent(cAccent, {x - 0.5f, graph.y, 1, graph.h}).centre().y;
}

TEST_F(Graphs, TheEqualizerCurveIsTheResponseThatIsHeard) {
    const Knobs knobs{{Param::Eq, 1},          {Param::EqLowCut, 40},    {Param::EqLowShelf, 130},
                      {Param::EqLowGain, 7},   {Param::EqBell1, 600},    {Param::EqBell1Gain, -13},
                      {Param::EqBell2, 2400},  {Param::EqBell2Gain, 10}, {Param::EqHighShelf, 6000},
                      {Param::EqHighGain, -5}, {Param::EqHighCut, 15000}};
    press(Button::FxTab);
    const Snapshot frame = look(knobs);
    EffectsRig audio(valuesFor(knobs));

    // Three decades across, and 18 dB in 62 units. The frequencies lie between the numbered handles.
    constexpr Box kGraph = Layout::eqBox;
    for (const float hz : {30.0f, 70.0f, 250.0f, 420.0f, 900.0f, 1600.0f, 3600.0f, 9000.0f, 11500.0f}) {
        // The axis is logarithmic from 20 Hz to 20 kHz: 900 Hz is log10(45) / 3, about 0.55 of the
        // width.
        const float y = curveY(frame, kGraph, kGraph.x + kGraph.w * std::log10(hz / 20) / 3);
        // A curve 31 units above the centre stands for 31 * 18 / 62 = 9 dB.
        EXPECT_NEAR((kGraph.centre().y - y) * 18 / 62, audio.gainAt(hz), 0.3) << hz << " Hz";
    }
    EXPECT_THAT(look({{Param::Eq, 0}}).all(cAccent, {kGraph.x, kGraph.y + 26, kGraph.w, kGraph.h - 26}),
                testing::IsEmpty());
}

TEST_F(Graphs, TheSpectrumPeaksUnderTheToneThatSounds) {
    press(Button::FxTab);
    // With the first oscillator silent and the second a single sine voice, the spectrum has one
    // peak to find. This frame, taken before the note, is the background to compare with.
    const Snapshot silent = look(steadySaw({{Param::Osc1Level, 0},
                                            {Param::Osc2Level, 1},
                                            {Param::Osc2Wave, engine::OscWave::Sine},
                                            {Param::Osc2Voices, 1},
                                            {Param::Osc2Octave, engine::Octave::Normal}}));
    // Key 88 is 19 semitones above 440 Hz, about 1319 Hz. The two other frequencies checked lie
    // roughly half an octave to either side.
    sound.noteOn(keyInput(88));
    record(sound, 0.3);
    tick(100);
    const Snapshot sounding = look();

    constexpr Box kGraph = Layout::eqBox;
    const auto covered = [&](float hz) {
        // A point 20 units below the middle of the graph. If its colour has changed, the spectrum
        // reaches at least that high there.
        const Point point{kGraph.x + kGraph.w * std::log10(hz / 20) / 3, kGraph.centre().y + 20};
        return sounding.at(point) != silent.at(point);
    };
    EXPECT_TRUE(covered(1319));
    EXPECT_FALSE(covered(900));
    EXPECT_FALSE(covered(1900));
}

/// The middle band's transfer graph, whose axes both run from -60 to +12 dB.
constexpr Box kTransfer{400, 210, 104, 102};

// Undoes the scale of both axes. An input of -30 dB is 30 / 72 of the width, about 43 units from
// the left, and the height found there is turned back into dB from the bottom up.
float outputAt(const Snapshot& frame, float inputDb) {
    const float y = curveY(frame, kTransfer, kTransfer.x + kTransfer.w * (inputDb + 60) / 72);
    return (kTransfer.bottom() - y) / kTransfer.h * 72 - 60;
}

TEST_F(Graphs, TheCompressorGraphBendsAtItsThresholdByItsRatio) {
    press(Button::FxTab);
    press(Button::CompressorSettings);
    for (const float ratio : {1.0f, 2.0f, 8.0f}) {
        // Without a knee and without upward compression the curve is two straight lines, so a few
        // points are enough to fix it.
        const Snapshot frame = look({{Param::CompMix, 1},
                                     {Param::CompKnee, 0},
                                     {Param::CompMidThreshold, -30},
                                     {Param::CompMidRatio, ratio},
                                     {Param::CompMidUpward, 0},
                                     {Param::CompMidGain, 4}});
        // Below the threshold only the gain counts, so -45 comes out at -41 whatever the ratio.
        EXPECT_NEAR(outputAt(frame, -45), -45 + 4, 0.5) << ratio;
        // Above it the excess is divided by the ratio: 10 dB over at 2:1 gives -30 + 5 + 4 = -21,
        // and 32 dB over at 8:1 gives -30 + 4 + 4 = -22.
        for (const float over : {10.0f, 32.0f})
            EXPECT_NEAR(outputAt(frame, -30 + over), -30 + over / ratio + 4, 0.5) << ratio;
    }
}

TEST_F(Graphs, TheCompressorsDotAndMetersShowWhatItIsDoing) {
    press(Button::FxTab);
    press(Button::CompressorSettings);
    // Index 1 is the middle band, whose graph is examined. The meters are set by hand and no audio
    // is rendered, so they keep these values.
    sound.effects.compressor.levelMeters[1] = -6;
    sound.effects.compressor.gainMeters[1] = -12;
    const Snapshot frame = look({{Param::CompMix, 1}, {Param::CompMidGain, 3}});

    const Point dot = frame.extent(cText, kTransfer).centre();
    EXPECT_NEAR((dot.x - kTransfer.x) / kTransfer.w * 72 - 60, -6, 0.5);
    // The dot's height is the output: -6 in, 12 dB of reduction and 3 dB of gain make -15.
    EXPECT_NEAR((kTransfer.bottom() - dot.y) / kTransfer.h * 72 - 60, -6 - 12 + 3, 0.5);

    constexpr Box kLevel{522, 240, 198, 7}, kChange{522, 284, 198, 7};
    // A level of -6 is 54 dB above the bottom of a 72 dB scale, so the bar is 148.5 units long.
    EXPECT_NEAR(frame.extent(cMeter, kLevel).w, 198 * 54 / 72.0, 1);
    EXPECT_NEAR(frame.extent(cAccent, kChange).x, kChange.x + 198 / 4.0, 1);
    EXPECT_THAT(look({{Param::CompMix, 0}}).all(cText, kTransfer), testing::IsEmpty());
}

/// The picture of the first oscillator.
constexpr Box kStack{88, 134, 266, 80};

/// The bounds of each separate patch of a colour, from the lowest to the highest.
std::vector<Box> dotsOf(const Snapshot& frame, ColourRole role) {
    // A pixel joins the first patch whose box, widened by 3 sideways and 1 up and down, contains
    // it, and otherwise starts a new one. Dots closer together than that would be counted as one.
    std::vector<Box> dots;
    for (const Point point : frame.all(role, kStack)) {
        const Box pixel{point.x, point.y, 0, 0};
        const auto near = std::ranges::find_if(dots, [&](const Box& dot) { return dot.grown(3, 1).contains(point); });
        if (near == dots.end())
            dots.push_back(pixel);
        else
            *near = near->united(pixel);
    }
    // Heights on the screen grow downwards, so the greatest y, the lowest pitch, comes first.
    std::ranges::sort(dots, std::greater{}, [](const Box& dot) { return dot.centre().y; });
    return dots;
}

TEST_F(Graphs, EachUnisonDotIsAVoiceAtThePitchAndOnTheSideWhereItIsHeard) {
    press(Button::Unison1);
    for (const int voices : {1, 3, 5}) {
        const Knobs knobs = steadySaw({{Param::Osc1Voices, voices},
                                       {Param::Osc1Spread, engine::Spread::Even},
                                       {Param::Osc1Detune, 1},
                                       {Param::Osc1Mix, 1},
                                       {Param::Osc1Width, 0.7}});
        const std::vector<Box> dots = dotsOf(look(knobs), cAccent);
        ASSERT_EQ(dots.size(), voices);

        // The sound is made from the very knobs that were painted, at key 69, which is 440 Hz.
        SynthRig synth(knobs);
        const Recording heard = synth.play(69, 1);
        const test::Spectrum left(heard.left, synth.rate), right(heard.right, synth.rate);
        for (const Box& dot : dots) {
            // The widest detune, 11 %, is 31 units; one side alone is 119.
            const double hz = 440 * (1 + (kStack.centre().y - dot.centre().y) / 31 * 0.11);
            EXPECT_NEAR(test::Spectrum(heard.mid(), synth.rate).strongest(hz - 10, hz + 10), hz, 1.5) << voices;
            const double l = left.power(hz - 6, hz + 6), r = right.power(hz - 6, hz + 6);
            // The balance of power runs from -1, all left, to 1, all right, and must equal the
            // dot's share of the 119 units to that side.
            EXPECT_NEAR((dot.centre().x - kStack.centre().x) / 119, (r - l) / (r + l), 0.03) << voices << " at " << hz;
        }
    }
}

TEST_F(Graphs, UnisonDotsFollowChordSeparationAndLevel) {
    press(Button::Unison1);
    const std::vector<Box> minor = dotsOf(
        look({{Param::Osc1Voices, 3}, {Param::Osc1Stack, engine::StackMode::Minor}, {Param::Osc1Detune, 0}}), cAccent);
    ASSERT_EQ(minor.size(), 3U);
    // With no detune only the chord spreads the dots. Its fifth, 7 semitones up, stands 48 units
    // above the root, so the minor third stands at 48 * 3 / 7, about 20.6.
    EXPECT_NEAR(minor[0].centre().y - minor[1].centre().y, 48 * 3 / 7.0, 0.5);
    EXPECT_NEAR(minor[0].centre().y - minor[2].centre().y, 48, 0.5);

    // The width is 0, so separation alone moves the dots. One colour must end up wholly on the
    // left and the other wholly on the right.
    const Snapshot separated = look({{Param::Osc1Width, 0}, {Param::Osc1Separation, 1}});
    const Box middle = kStack.grown(-20, 0);
    EXPECT_LT(separated.extent(cAccent, middle).right(), kStack.centre().x - 60);
    EXPECT_GT(separated.extent(cMeter, middle).x, kStack.centre().x + 60);

    EXPECT_THAT(dotsOf(look({{Param::Osc1Level, 0}}), cAccent), testing::IsEmpty());
}

TEST_F(Graphs, StepsStandAtTheirPitchAndAccent) {
    press(Button::SequencerTab);
    sound.setStep(0, {.semitones = 12, .level = 0.5f});
    sound.setStep(1, {.semitones = -24, .level = 1});
    sound.setStep(2, {.on = false});
    const Snapshot frame = look({{Param::SequencerLength, 4}});

    // Steps are 63.5 units apart. The strip is 2 units wide, starts 10 units into the step and
    // reads only the given range of heights.
    const auto column = [&](float step, float top, float height) {
        return frame.extent(cAccent, {Layout::stepArea.x + 63.5f * step + 10, Layout::stepArea.y + top, 2, height});
    };
    // The marks for +12 and -24 semitones are 110 units apart, a little over 3 units per semitone.
    EXPECT_NEAR(column(0, 0, 160).centre().y - Layout::stepArea.y, 40, 0.5);
    EXPECT_NEAR(column(1, 0, 160).centre().y - Layout::stepArea.y, 150, 0.5);
    // The accent bars stand below the pitches, from 160 down, and are 36 units high at full level,
    // so half level gives 18.
    EXPECT_NEAR(column(0, 160, 42).h, 18, 0.6);
    EXPECT_NEAR(column(1, 160, 42).h, 36, 0.6);
    EXPECT_EQ(column(2, 0, 248), Box{}) << "a rest";
    // Steps count from 0, so with a length of 4 this is the first one that does not play.
    EXPECT_EQ(column(4, 0, 248), Box{}) << "beyond the length";
}

TEST_F(Graphs, ThePhrasePictureHasEveryNoteAtItsTimeAndPitch) {
    constexpr Box kRoll = kPhrasePictureBox;
    const Gdiplus::FontFamily family = Gdiplus::FontFamily::GenericSansSerif();
    // One object paints all three phrases, so a picture kept from the phrase before would miss the
    // notes of the next.
    painting::PhrasePicture roll;
    for (const int row : {0, 405, 899}) {
        const engine::ChopSettings settings{.phrase = row, .speed = engine::ChopSpeed::Half};
        Gdiplus::Bitmap picture(window->width, window->height);
        Gdiplus::Graphics graphics(picture);
        painting::Easel easel(graphics, chosenSkin(), family, view().surface);
        roll.chopPicture(easel, settings, -1);

        std::vector<engine::ChopNote> notes(engine::kMaxChopNotes);
        // The buffer starts at the largest size a pass can have and is then cut to the number of
        // notes written.
        notes.resize(static_cast<std::size_t>(buildChopPass(settings, 0, notes.data(), engine::kMaxChopNotes)));
        const auto pitch = [&](const engine::ChopNote& note) {
            return static_cast<float>(chopPitch(settings, note, 0, engine::ChopMood::None));
        };
        const auto [low, high] = std::ranges::minmax(notes, {}, pitch);
        // The pitches share 90 units with 3 semitones to spare, but none gets more than 10. A
        // range of 12 semitones gives 90 / 15 = 6 units each, and below a range of 6 the limit
        // applies.
        const float semitone = std::min(90 / (pitch(high) - pitch(low) + 3), 10.0f);
        for (const engine::ChopNote& note : notes) {
            // At half speed a bar of 4 beats lasts 8, so a phrase of 4 bars spans 32 beats and a
            // note at beat 8 starts a quarter of the way across. The 1 unit added lands inside the
            // note, not on its edge.
            const float x = kRoll.x + kRoll.w * note.start / (8.0f * chopOf(settings).bars) + 1;
            // The middle of the picture is halfway between the lowest and the highest pitch, and
            // higher notes have a smaller y.
            const float y = kRoll.centre().y - (pitch(note) - (pitch(low) + pitch(high)) / 2) * semitone - 0.5f;
            const Gdiplus::Color colour = picture.GetPixel(static_cast<int>(x), static_cast<int>(y));
            EXPECT_GT(colour.red, colour.blue) << "no orange for phrase " << row << " at beat " << note.start;
        }
    }
}

/// Two frames: loud only in the lowest band, then only in the highest.
engine::Imprint risingImprint() {
    // All cells start at 0. They lie frame after frame with the lowest band first, so the first
    // cell is the bottom of frame one and the last is the top of frame two.
    engine::Imprint imprint{.frames = 2, .cells = std::vector<std::uint8_t>(2 * std::size_t{engine::kNumBands})};
    imprint.cells.front() = imprint.cells.back() = 255;
    return imprint;
}

TEST_F(Graphs, TheMorphPictureIsUprightAndFollowsSoundAndSkin) {
    press(Button::MorphTab);
    // Paints once with the old sound, so the new imprint has to replace a picture that already
    // exists.
    look();
    sound.imprint.set(risingImprint());
    ++sound.changeCount;

    const Box area = Layout::morphArea.grown(-100, -1);
    for (int skin = 0; skin < preferences::kNumSkins; ++skin) {
        dress(*this, skin, 100);
        const Snapshot frame = look();
        // Time runs to the right and bands run upwards, so the loud cells are at the bottom left
        // and top right. In an upside-down picture the quiet top left corner would be loud.
        EXPECT_TRUE(frame.shows(cRampHigh, {area.x, area.bottom()})) << skin;
        EXPECT_TRUE(frame.shows(cRampHigh, {area.right(), area.y})) << skin;
        EXPECT_TRUE(frame.shows(cRampLow, {area.x, area.y})) << skin;
    }
}

} // namespace
