/*
 * Judges painted frames by their pixels. Every scene is painted in each skin and searched for its
 * buttons and controls, and partial frames are laid over the previous picture and compared with a
 * whole repaint. The partial tests hand one bitmap from step to step, and it must hold the last
 * complete frame before anything changes.
 */
#include "tests/editor/paint/Snapshot.h"

#include "tests/support/Sanitized.h"

namespace {

using namespace editor;
using namespace test;

/// Smoothed edges come out slightly differently under a clip.
constexpr int kRounding = 6;

/// The pixels in which two pictures differ, as a box.
std::optional<Box> difference(const Gdiplus::Bitmap& a, const Gdiplus::Bitmap& b) {
    // Stays empty as long as no pixel differs by more than kRounding in a colour channel. The
    // first one that does becomes the box, and later ones widen it.
    std::optional<Box> bounds;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const Gdiplus::Color one = a.GetPixel(x, y), other = b.GetPixel(x, y);
            if (std::max({std::abs(one.red - other.red), std::abs(one.green - other.green),
                          std::abs(one.blue - other.blue)}) <= kRounding)
                continue;
            const Box pixel{static_cast<float>(x), static_cast<float>(y), 1, 1};
            bounds = bounds.value_or(pixel).united(pixel);
        }
    return bounds;
}

/// Paints only what is dirty over the last frame, and expects what a whole frame gives.
testing::AssertionResult catchesUp(OpenEditor& editor, Gdiplus::Bitmap& shown) {
    Area drawn;
    {
        // The Graphics ends with this block, so its drawing is finished before the pixels are
        // read.
        Gdiplus::Graphics graphics(shown);
        drawn = editor.panel->paint(graphics, false);
    }
    // An empty area means that nothing was painted, and the full width means a whole frame. Either
    // way the comparison would prove nothing about partial painting.
    if (drawn.w == 0 || drawn.w == shown.GetWidth()) return testing::AssertionFailure() << "the frame was not partial";
    // Keeps the patched picture for comparison and puts a whole new frame in its place, so the
    // next call starts from a correct picture even if this one fails.
    const Gdiplus::Bitmap patched = std::exchange(shown, editor.frame());
    if (const std::optional<Box> wrong = difference(patched, shown))
        return testing::AssertionFailure()
               << wrong->w << " x " << wrong->h << " pixels differ at " << wrong->x << ", " << wrong->y;
    return testing::AssertionSuccess();
}

struct Scenes : testing::TestWithParam<EditorScene> {
    // The rig is a member, so it is already built with the scene's host when this body stages the
    // scene.
    Scenes() { GetParam().stage(rig); }

    EditorRig rig{GetParam().host};
};

TEST_P(Scenes, EveryButtonAndControlThatCanBeHitIsPaintedInEverySkin) {
    const Navigation& navigation = rig.view().navigation;
    // Takes the pointer away, so that no highlight changes the colours looked for.
    rig.panel->onLeave();
    for (int skin = 0; skin < preferences::kNumSkins; ++skin) {
        dress(rig, skin, skin == 1 ? 200 : 100);
        const Snapshot frame(rig);
        EXPECT_TRUE(std::ranges::all_of(frame.picture.pixels(), [](std::uint32_t argb) { return argb >> 24 == 255; }));

        for (int id = 0; id < kNumButtons; ++id) {
            const Box box = navigation.box(static_cast<Button>(id));
            // A point just inside the top right corner, where the button's own fill is expected.
            const Point ground{box.right() - 2.5f, box.y + 2.5f};
            const bool painted =
                frame.shows(cButton, ground) || frame.shows(cAccent, ground) || frame.shows(cDisplay, ground);
            // Works one way only: a visible button must be painted, but a hidden one may have
            // anything in its place.
            EXPECT_TRUE(painted || !visible(static_cast<Button>(id), navigation.showing())) << "button " << id;
        }
        for (const Ctl& ctl : navigation.layout().ctls) {
            if (!ctl.shownOn(rig.page()) || rig.view().mirror.idle(ctl.param)) continue;
            const bool painted = std::ranges::any_of(std::array{cTrack, cAccent, cButton}, [&](ColourRole role) {
                return !frame.all(role, ctl.box).empty();
            });
            EXPECT_TRUE(painted) << "parameter " << index(ctl.param);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, Scenes, testing::ValuesIn(editorScenes().begin(), editorScenes().end()),
                         [](const auto& scene) { return scene.param.name; });

struct PartialFrames : EditorTest {};

TEST_F(PartialFrames, KeepUpWithThePointerOnEveryControlOfTheSynthPage) {
    dress(*this, 0, 125);
    Gdiplus::Bitmap shown = frame();
    // A copy, so the loop does not depend on the editor's layout while the pointer moves.
    const std::vector<Ctl> ctls = view().navigation.layout().ctls;
    for (std::size_t i = 0; i < ctls.size(); i += kSanitized ? 5 : 1) {
        if (!ctls[i].shownOn(EditorPage::Synth)) continue;
        // Each move lights one control and releases the one before, so both places must be in the
        // repainted area.
        move(ctls[i].box.centre());
        EXPECT_TRUE(catchesUp(*this, shown)) << "parameter " << index(ctls[i].param);
    }
}

TEST_F(PartialFrames, KeepUpWithKeysWheelsAndBandMeters) {
    press(Button::Keyboard);
    press(Button::FxTab);
    host.automate(Param::CompMix, 1);
    Gdiplus::Bitmap shown = frame();

    sound.keysDown.press(61);
    sound.pitchWheel = -0.5f;
    sound.effects.compressor.gainMeters[0] = -9;
    EXPECT_TRUE(catchesUp(*this, shown));

    press(Button::CompressorSettings);
    // The button changes the view, so a whole frame is taken as the new starting point.
    shown = frame();
    sound.effects.compressor.levelMeters[2] = -20;
    EXPECT_TRUE(catchesUp(*this, shown));
}

TEST_F(PartialFrames, LeaveTheRestOfTheWindowAlone) {
    // Uses up everything that is still to be painted, leaving only the knob's change for the
    // partial paint.
    frame();
    host.automate(Param::FilterResonance, 0.8f);
    const Gdiplus::Bitmap blank(window->width, window->height);
    Gdiplus::Bitmap shown = blank;
    Gdiplus::Graphics graphics(shown);
    panel->paint(graphics, false);
    // The paint went onto a blank bitmap, so every visible pixel is one that it touched. They must
    // fill the control's box with its margin of 3 and nothing more.
    EXPECT_EQ(difference(shown, blank), controlOf(Param::FilterResonance).box.grown(3));
}

} // namespace
