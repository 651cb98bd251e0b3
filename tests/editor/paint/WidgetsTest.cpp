/*
 * Changes the sound, the patch or the pointer, paints the editor and reads the result back from
 * pixels by colour role. A frame keeps the picture of its moment, so whatever changes afterwards
 * shows only in a frame from a further look(). Positions are in design units, and colours count
 * only when they match a role exactly, so blended edges and veiled parts are left out.
 */
#include "tests/editor/paint/Snapshot.h"

#include "editor/layout/Layout.h"
#include "editor/layout/StripLayout.h"
#include "engine/dsp/Math.h"
#include "engine/dsp/Rng.h"
#include "engine/waves/WaveShapes.h"

#include <gmock/gmock.h>

namespace {

using namespace editor;
using namespace test;

struct Widgets : PaintTest {};

/// Degrees clockwise from the top.
float bearing(Point from, Point to) {
    // Screen y grows downwards, so it is subtracted the other way round, and x goes first to put
    // zero at the top: a point straight to the right gives atan2(1, 0), which is 90. The result
    // jumps from 180 to -180 at the bottom.
    return std::atan2(to.x - from.x, from.y - to.y) * 180 / engine::kPiF;
}

TEST_F(Widgets, AKnobsArcRunsFromItsRestToItsValueAndThePointerPointsThere) {
    struct Case {
        Param param;
        float centreY; ///< below the top of its box
        float value;
        float rest; ///< degrees
    };
    // The cases take in both kinds of rest: at the left end (-135) and in the middle (0), with
    // values on either side of the middle.
    for (const Case& c : {Case{Param::FilterCutoff, 58, 0.25f, -135}, Case{Param::FilterCutoff, 58, 1, -135},
                          Case{Param::FilterCutoff, 58, 0.002f, -135}, Case{Param::ShapeTone, 50, 0.25f, 0},
                          Case{Param::ShapeTone, 50, 0.9f, 0}, Case{Param::ShapeTone, 50, 0.5f, 0},
                          Case{Param::Osc2Fine, 26, 0.1f, 0}}) {
        SCOPED_TRACE(testing::Message() << index(c.param) << " at " << c.value);
        sound.setValue(c.param, c.value);
        const Snapshot frame = look();
        const Box box = controlOf(c.param).box;
        const Point centre{box.centre().x, box.y + c.centreY};
        // The knob turns 270 degrees in all: 0 gives -135, 0.25 gives -67.5, 0.5 gives 0 and 1
        // gives 135. The arc thus stays clear of the jump at the bottom, and its smallest and
        // largest bearings are its two ends.
        const float turned = 270 * c.value - 135;

        EXPECT_NEAR(bearing(centre, frame.extent(cPointer, box).centre()), turned, 10);
        std::vector<float> arc;
        for (const Point point : frame.all(cAccent, box)) arc.push_back(bearing(centre, point));
        // Within a degree of its rest a knob has no arc at all: a cutoff of 0.002 turns to
        // -134.46, only 0.54 from the rest.
        ASSERT_EQ(arc.empty(), std::abs(turned - c.rest) < 1);
        if (arc.empty()) continue;
        // The value may lie on either side of the rest. At 0.25 the tone's arc runs from -67.5 up
        // to 0, at 0.9 from 0 up to 108.
        EXPECT_NEAR(std::ranges::min(arc), std::min(c.rest, turned), 2);
        EXPECT_NEAR(std::ranges::max(arc), std::max(c.rest, turned), 2);
    }
}

TEST_F(Widgets, AControlWithoutEffectIsVeiledUntilItIsPointedAtOrMatters) {
    struct Case {
        Button tab;
        Param param;
        Knob idle, useful;
    };
    for (const Case& c : {Case{Button::FxTab, Param::EqBell1, {Param::Eq, 0}, {Param::Eq, 1}},
                          Case{Button::MorphTab, Param::MorphSpeed, {Param::MorphMode, 0}, {Param::MorphMode, 1}}}) {
        press(c.tab);
        // Each call sets the knob and paints anew. A veil is known by the accent colour no longer
        // occurring in its pure form.
        const auto veiled = [&](const Knob& knob) { return look({knob}).all(cAccent, controlOf(c.param).box).empty(); };
        EXPECT_FALSE(veiled(c.useful));
        EXPECT_TRUE(veiled(c.idle));
        move(centreOf(c.param));
        // The knob is still idle here, so only the pointer can have lifted the veil.
        EXPECT_FALSE(veiled(c.idle));
    }
}

TEST_F(Widgets, ADisabledButtonIsDimAndIgnoresThePointer) {
    const Box undo = view().navigation.box(Button::Undo);
    // Near the corner, so that the button's ground is read and not its label.
    const Point ground{undo.x + 3, undo.y + 3};
    move(undo.centre());
    EXPECT_TRUE(look().shows(cButton, ground));
    EXPECT_THAT(look().all(cText, undo), testing::IsEmpty());

    // Turning the cutoff by a wheel step gives Undo something to take back, which enables it. The
    // pointer then has to return to the button for the hot colour.
    wheel(centreOf(Param::FilterCutoff), -1);
    move(undo.centre());
    EXPECT_TRUE(look().shows(cButtonHot, ground));
    EXPECT_THAT(look().all(cText, undo), testing::Not(testing::IsEmpty()));
}

TEST_F(Widgets, LongNamesStayInsideTheirBoxes) {
    press(Button::MorphTab);
    const Snapshot before = look();
    engine::Imprint imprint = sound.imprint.get();
    // W is a wide letter, so names of this length are far too wide for their boxes.
    imprint.setName(std::string(39, 'W'));
    sound.imprint.set(imprint);
    sound.setName(std::string(31, 'W'));
    const Snapshot after = look();

    const Box title = view().navigation.box(Button::PresetName),
              source = view().navigation.box(Button::BuiltInRecording);
    for (const Box& box : {title, source, Box{958, 318, 140, 28}}) {
        // Without this, a name that was not drawn at all would pass as staying inside.
        EXPECT_GT(after.extent(cText, box).w, 0.75f * box.w);
        const Box beside{box.right(), box.y, 20, box.h};
        // The strip to the right may hold text of its own, so its pixels are compared with the
        // frame from before the names grew, not with zero.
        EXPECT_EQ(after.all(cText, beside).size(), before.all(cText, beside).size());
    }
}

TEST_F(Widgets, TheStripLightsExactlyTheKeysThatAreDown) {
    press(Button::Keyboard);
    // The same spot serves to press a key with the pointer and to read its colour.
    const auto foot = [](int key) {
        const Box box = keyBox(key, false);
        return Point{box.centre().x, box.bottom() - 20};
    };
    // The strip starts at note 36, so 36 and 49 are its keys 0 and 13. Note 85 would be key 49,
    // which is not expected among the lit ones; key 48 is held by the pointer instead.
    sound.keysDown.press(36);
    sound.keysDown.press(49);
    sound.keysDown.press(85);
    down(foot(48));

    const Snapshot frame = look();
    std::vector<int> lit;
    for (int key = 0; key < kStripKeys; ++key)
        if (frame.shows(cAccent, foot(key))) lit.push_back(key);
    EXPECT_THAT(lit, testing::ElementsAre(0, 13, 48));
}

TEST_F(Widgets, TheOutputMetersShowEachSidesPeakOver48Decibels) {
    // Called to set the knobs; its picture is dropped. The pan makes the sides differ, so that
    // swapped meters would be noticed.
    look(steadySaw({{Param::Osc1Pan, -0.8}, {Param::MonoLows, 0}}));
    sound.noteOn(keyInput(69, 0.3f));
    const Recording heard = record(sound, 0.2);
    const Snapshot frame = look();
    // The 60 units span 48 dB: a bar of 30 reads -24, and no bar at all reads -48. A pixel is half
    // a unit, or 0.4 dB, which the tolerance has to cover.
    const auto reading = [&](float y) { return frame.extent(cMeter, {1037, y, 60, 4}).w / 60 * 48 - 48; };
    EXPECT_NEAR(reading(535), decibels(peak(heard.left)), 0.6);
    EXPECT_NEAR(reading(541), decibels(peak(heard.right)), 0.6);
}

TEST_F(Widgets, TheDrawnCycleIsInkedWhereItRunsAndNowhereElse) {
    constexpr Box kArea = Layout::drawArea;
    constexpr float kPitch = kArea.w / engine::kCycleLength, kHalfPen = 1.2f, kPixel = 0.5f;
    engine::Cycle noise{};
    engine::Rng rng = engine::Rng::warmedUp(3);
    for (float& sample : noise) sample = rng.bipolar();
    // A value of 1 lies at the top of the area, 0 in the middle and -1 at the bottom.
    const auto heightOf = [&](float value) { return kArea.y + kArea.h * (0.5f - 0.5f * value); };

    press(Button::Preview1);
    for (const engine::Cycle& cycle :
         {engine::makeShape(engine::Shape::Sine), engine::makeShape(engine::Shape::Pulse, 0.5f),
          engine::makeShape(engine::Shape::SuperSaw), noise}) {
        sound.waves[0].set(cycle);
        ++sound.changeCount;
        const Snapshot frame = look();
        // Starts at the second sample and stops before the last, because each check also reads
        // both neighbours.
        for (std::size_t i = 1; i + 1 < cycle.size(); i += 7) {
            SCOPED_TRACE(testing::Message() << "sample " << i);
            const float x = kArea.x + (static_cast<float>(i) + 0.5f) * kPitch;
            const Box inked = frame.extent(cAccent, {x - kPixel / 2, kArea.y, kPixel, kArea.h});
            // The braces matter: the list form of std::minmax returns values, while the form with
            // two arguments would return references to temporaries. As y grows downwards, low is
            // the upper edge.
            const auto [low, high] = std::minmax({heightOf(cycle[i - 1]), heightOf(cycle[i]), heightOf(cycle[i + 1])});
            // An empty extent sits at the origin, and comparing its edges would mean nothing.
            ASSERT_GT(inked.h, 0);
            // The ink must cover the sample's own height to within a pixel, yet reach no further
            // than the neighbouring samples plus half the pen.
            EXPECT_LE(inked.y, heightOf(cycle[i]) + kPixel);
            EXPECT_GE(inked.bottom(), heightOf(cycle[i]) - kPixel);
            EXPECT_GE(inked.y, low - kHalfPen - kPixel);
            EXPECT_LE(inked.bottom(), high + kHalfPen + kPixel);
        }
    }
}

} // namespace
