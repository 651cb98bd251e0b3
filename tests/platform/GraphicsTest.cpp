/*
 * Checks the drawing layer by its pixels, at 100 and 200 percent. Tests draw in units through a
 * scaled Graphics and read back with at(), which looks at one pixel, coverage(), which adds up the
 * painted area, or takeInk(), which finds the bounds and wipes the picture for the next case.
 * Expected values come from geometry or from the font's own measures, so the same numbers hold at
 * both scales.
 */
#include "platform/Gdiplus.h"

#include "platform/Files.h"
#include "tests/support/Scratch.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;

constexpr Color kRed = Color::fromArgb(0xFFFF0000), kBlue = Color::fromArgb(0xFF0000FF), kClear{};

/// A transparent picture of 200 by 100 units, at the editor scale of the test's parameter.
struct Drawing : testing::TestWithParam<int> {
    Drawing() { g.ScaleTransform(scale, scale); }

    // The fraction is cut off, so this is the pixel that contains the point: at 200 percent, (20,
    // 45) reads pixel (40, 90).
    Color at(float x, float y) const { return picture.GetPixel(int(x * scale), int(y * scale)); }

    /// The painted area in square units.
    float coverage() const {
        float sum = 0;
        // Alpha is the top byte. A pixel half covered by a smooth edge adds about 0.5, which lets
        // slanted and round shapes be compared with their exact area.
        for (const uint32_t pixel : picture.pixels()) sum += float(pixel >> 24) / 255;
        // At 200 percent one square unit is four pixels.
        return sum / (scale * scale);
    }

    struct Edges {
        float left = 1e9, top = 1e9, right = -1, bottom = -1;
    };

    /// The bounds of what has been painted, in units. It wipes the picture.
    Edges takeInk() {
        // Pixels with an alpha of 64 or less are ignored as faint edges. The right and bottom
        // bounds are the far sides of their pixels, hence the + 1. An empty picture leaves left at
        // 1e9 and right at -1.
        Edges ink;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                if (picture.GetPixel(x, y).alpha > 64)
                    ink = {std::min(ink.left, x / scale), std::min(ink.top, y / scale),
                           std::max(ink.right, (x + 1) / scale), std::max(ink.bottom, (y + 1) / scale)};
        std::ranges::fill(picture.pixels(), 0);
        return ink;
    }

    const float scale = float(GetParam()) / 100;
    // Two pixels wide per percent and one high, so 200 by 100 at 100 percent. The order of these
    // members matters: g draws into picture, and the constructor needs both g and scale.
    Bitmap picture{2 * GetParam(), GetParam()};
    Graphics g{picture};
    const SolidBrush red{kRed};
    const Font font{FontFamily(platform::kFonts[0]), 20};
};

INSTANTIATE_TEST_SUITE_P(AtPercent, Drawing, testing::Values(100, 200), testing::PrintToStringParamName());

TEST_P(Drawing, AGradientKeepsItsEndColoursAndStaysInItsShape) {
    // The gradient runs from 40 to 60, but the rectangle reaches from 10 to 90. Beyond the ends
    // the end colours carry on.
    g.FillRectangle(LinearGradientBrush({0, 40}, {0, 60}, kRed, kBlue), {10, 10, 50, 80});
    EXPECT_EQ(at(20, 11), kRed);
    EXPECT_EQ(at(20, 89), kBlue);
    // The colour is that of the pixel's centre: at 100 percent 45.5, so 255 * 5.5 / 20, or about
    // 70; at 200 percent 45.25, so about 67.
    EXPECT_NEAR(at(20, 45).blue, 255 * (5 + 0.5 / scale) / 20, 1.5);
    EXPECT_EQ(coverage(), 50 * 80);
}

TEST_P(Drawing, AlphaBlendsOverWhatIsThere) {
    g.FillRectangle(red, {0, 0, 100, 100});
    g.FillRectangle(SolidBrush(kBlue.withAlpha(0)), {0, 0, 200, 50});
    // An alpha of 51 is a fifth of 255. Over red this leaves 204 of red and adds 51 of blue, the
    // 0xCC and 0x33 below; over nothing, the colour and its alpha stay as they are.
    g.FillRectangle(SolidBrush(kBlue.withAlpha(51)), {0, 50, 200, 50});
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(110, 10), kClear);
    EXPECT_EQ(at(10, 60), Color::fromArgb(0xFFCC0033));
    EXPECT_EQ(at(110, 60), kBlue.withAlpha(51));
}

TEST_P(Drawing, ClipAndTransformEndWithTheSavedState) {
    {
        const Graphics::SavedState saved(g);
        g.IntersectClip(RectF{0, 10, 200, 20});
        // Moves x to x - y + 100, so the bar slants to the left as it goes down. The clip was set
        // before this and stays upright, keeping the rows from 10 to 30.
        g.MultiplyTransform({.m21 = -1, .dx = 100});
        g.FillRectangle(red, {0, 0, 10, 100});
    }
    EXPECT_NEAR(coverage(), 10 * 20, 1);
    EXPECT_EQ(at(94, 11), kRed);
    EXPECT_EQ(at(77, 28), kRed);
    // Fills the whole picture, which works only if both the clip and the slant are gone.
    g.FillRectangle(red, {0, 0, 200, 100});
    EXPECT_EQ(coverage(), 200 * 100);
}

TEST_P(Drawing, ShapesCoverTheirGeometricArea) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const Pen pen{kRed, 4};
    const PointF corner[] = {{20, 20}, {80, 20}, {80, 80}};
    GraphicsPath twoFigures;
    for (const float x : {0.0F, 100.0F}) {
        twoFigures.AddLine(x, 0, x + 20, 0);
        // The curve starts where the line did not end, so a straight edge has to join them. Each
        // figure is then 20 by 10, and the two together 400.
        twoFigures.AddBezier({x + 20, 10}, {x + 15, 10}, {x + 5, 10}, {x, 10});
        twoFigures.CloseFigure();
    }
    const struct {
        const char* what;
        std::function<void()> draw;
        float area;
    } cases[] = {
        {"triangle", [&] { g.FillPolygon(red, corner); }, 1800},
        {"two points",
         [&] {
             g.FillPolygon(red, {{0, 0}, {50, 50}});
         },
         0},
        {"no points", [&] { g.DrawLines(pen, {}); }, 0},
        {"negative width",
         [&] {
             g.FillRectangle(red, {50, 50, -10, 10});
         },
         0},
        {"ellipse",
         [&] {
             g.FillEllipse(red, {10, 10, 160, 80});
         },
         kPi * 80 * 40},
        {"ring",
         [&] {
             g.DrawEllipse(pen, {10, 10, 80, 80});
         },
         kPi * 80 * 4},
        {"frame",
         [&] {
             // The pen lies half on each side of the outline: 54 by 34 outside, less 46 by 26
             // inside.
             g.DrawRectangle(pen, {10, 10, 50, 30});
         },
         54 * 34 - 46 * 26},
        {"line", [&] { g.DrawLine(pen, 10, 10, 40, 50); }, 50 * 4},
        {"straight curve",
         [&] {
             g.DrawBezier(pen, {10, 10}, {20, 10}, {50, 10}, {60, 10});
         },
         50 * 4},
        {"mitred corner",
         [&] {
             // The two strokes overlap in a square of 15 by 15 inside the corner, and the mitre
             // adds one of the same size outside, so the area stays length times width.
             g.DrawLines({kRed, 30}, corner);
         },
         120 * 30},
        {"round corner",
         [&] {
             // Outside the corner there is a quarter circle of radius 15 in place of the square of
             // 225.
             g.DrawLines({kRed, 30, LineJoin::Round}, corner);
         },
         3600 - 225 * (1 - kPi / 4)},
        {"two figures", [&] { g.FillPath(red, twoFigures); }, 400},
    };
    for (const auto& [what, draw, area] : cases) {
        draw();
        // The tolerance shrinks with the area, so the cases with area 0 must paint nothing at all.
        EXPECT_NEAR(coverage(), area, area * 0.005) << what;
        takeInk();
    }
}

TEST_P(Drawing, AnArcRunsClockwiseFromTheRight) {
    // Angles grow clockwise because y points down. From 135 degrees, at the lower left, the arc
    // passes left, top and right and ends at 45 degrees, so the gap is at the bottom.
    g.DrawArc({kRed, 6}, {50, 50}, 40, 135, 270);
    EXPECT_EQ(at(10, 50), kRed);
    EXPECT_EQ(at(50, 10), kRed);
    EXPECT_EQ(at(90, 50), kRed);
    EXPECT_EQ(at(50, 90), kClear);
}

TEST_P(Drawing, BadNumbersDrawNothingAndSpoilNothing) {
    for (const float bad : {NAN, INFINITY}) {
        g.DrawArc({kRed}, {50, 50}, 20, bad, 90);
        g.DrawArc({kRed}, {50, 50}, 20, 0, bad);
        g.DrawLine({kRed, bad}, 0, 0, 50, 50);
        g.FillPolygon(red, {{0, 0}, {50, 0}, {50, bad}});
        g.FillRectangle(LinearGradientBrush({0, bad}, {0, 10}, kRed, kBlue), {0, 0, 10, 10});
        g.DrawString(L"H", {font.family, bad}, PointF{10, 10}, red);
        g.DrawString(L"H", font, PointF{bad, 10}, red);
        g.DrawImage(Bitmap(2, 2), {0, 0, bad, 10});
        // This has to be ignored as a whole. If it or the zero scale below took effect, the square
        // at the end would not cover its 100 units.
        g.ScaleTransform(bad, 0);
    }
    g.ScaleTransform(0, 1);
    g.DrawImage(Bitmap(0, 0), {0, 0, 10, 10});
    // Half of a surrogate pair is no character, and it keeps the rest of its string from being
    // drawn too.
    g.DrawString(L"lone \xD800", font, PointF{10, 10}, red);
    EXPECT_EQ(coverage(), 0);
    g.FillRectangle(red, {0, 0, 10, 10});
    EXPECT_EQ(coverage(), 100);
}

TEST_P(Drawing, TextIsPlacedByItsMeasuresAndNeverClipped) {
    const std::wstring text = L"HHHHHHH";
    const SizeF size = font.measure(text);
    const RectF box{80, 20, 40, 60};
    // The text must be wider than the box, or the test could not show that it runs over the edges
    // unclipped.
    ASSERT_GT(size.Width, box.Width);
    // The blank space beside an H at this size, by which the ink is narrower than the measured
    // width on either side.
    constexpr float kSideBearing = 1.4F;
    const struct {
        StringFormat format;
        PointF origin;
    } cases[] = {
        {{StringAlignment::Near, StringAlignment::Near}, {80, 20}},
        {{StringAlignment::Center, StringAlignment::Center}, {100 - size.Width / 2, 50 - size.Height / 2}},
        {{StringAlignment::Far, StringAlignment::Far}, {120 - size.Width, 20}},
    };
    for (const auto& [format, origin] : cases) {
        g.DrawString(text, font, box, format, red);
        const Edges ink = takeInk();
        EXPECT_NEAR(ink.left, origin.X + kSideBearing, 1);
        EXPECT_NEAR(ink.right, origin.X + size.Width - kSideBearing, 1);
        // An H stands on the baseline, so its lower edge is one ascent below the origin.
        EXPECT_NEAR(ink.bottom, origin.Y + font.ascent(), 1);
        EXPECT_NEAR(ink.bottom - ink.top, font.capHeight(), 1);
    }
}

TEST_P(Drawing, AStretchedImageIsUprightSmoothAndSolidToItsEdges) {
    Bitmap image(1, 2);
    image.SetPixel(0, 0, kRed);
    image.SetPixel(0, 1, kBlue);
    g.DrawImage(image, {10, 10, 100, 80});
    // The corners must be pure red and blue: smoothing may mix the two pixels with each other but
    // not with the emptiness around the image.
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(109, 89), kBlue);
    EXPECT_NEAR(at(50, 50).blue, 128, 8);
    EXPECT_EQ(coverage(), 100 * 80);
}

TEST(Fonts, TheFirstChoiceIsThereAndMeasuresInProportion) {
    const FontFamily family(platform::kFonts[0]);
    EXPECT_TRUE(family.IsAvailable());
    EXPECT_FALSE(FontFamily("No Such Family").IsAvailable());

    const std::wstring text = L"Every sound is <b>levelled</b>\nand checked";
    const SizeF small = Font{family, 9.5F}.measure(text), large = Font{family, 38}.measure(text);
    EXPECT_NEAR(large.Width / small.Width, 4, 0.01);
    // Neither the tags nor the line break are interpreted, so the height is that of a single line.
    EXPECT_NEAR(large.Height, 38 * 1.17, 1) << "one line";
    EXPECT_LT(large.Width, 38 * 0.47 * text.size()) << "a condensed face";
    EXPECT_NEAR((Font{family, 42, true}.capHeight()), 42 * 0.71, 1);
    EXPECT_GT((Font{family, 38, true}.measure(text).Width), large.Width);
}

TEST(Bitmaps, AreSavedAsPng) {
    const test::ScratchFolder folder;
    ASSERT_TRUE(Bitmap(3, 2).Save(folder / "a.png"));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The 3 and the 2 are the picture's width and height.
    const std::string header("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\3\0\0\0\2", 24);
    EXPECT_TRUE(platform::asText(test::bytesOf(folder / "a.png")).starts_with(header));
    EXPECT_FALSE(Bitmap(3, 2).Save(folder / "no folder/a.png"));
}

} // namespace
