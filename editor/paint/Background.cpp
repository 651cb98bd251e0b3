/*
 * Paints the layer that the rest of the editor is drawn upon. background() works from back to
 * front: canvas, slivers of light, header band and wordmark, then the plates of the sections on
 * the main page and, when shown, the keyboard's ground. Its order of calls is therefore the
 * stacking order. sectionHeads() is a second pass over the same sections with the same shownOn()
 * test, so titles, lamps and grips appear just where a plate was laid.
 */
#include "editor/input/Gestures.h"
#include "editor/paint/Chrome.h"

namespace editor::painting {
namespace {

/// The lower edge of the header band, from right to left.
constexpr std::array<PointF, 4> kBandEdge{{{kDesignWidth, 58}, {840, 82}, {330, 84}, {0, 72}}};

// Starts at the bottom edge of the plain design and takes up the extra height, so it never
// overlaps the canvas fill.
constexpr Box kKeyboardGround{0, kDesignHeight, kDesignWidth, kDesignHeightWithKeys - kDesignHeight};

/// A sliver of light that rises to the right from `x` on the bottom edge.
void swoosh(Easel& easel, float x) {
    const PointF foot{x, kDesignHeight}, tip{x + 760, 60};
    GraphicsPath path;
    path.AddBezier(foot, {x + 170, 470}, {x + 400, 250}, tip);
    // Runs back from the tip to a point 220 to the right of the foot, so closing the figure adds a
    // straight side along the bottom edge.
    path.AddBezier(tip, {x + 490, 290}, {x + 310, 480}, {x + 220, kDesignHeight});
    path.CloseFigure();
    easel.fill(path, {foot, tip, cSwooshStart, cSwooshEnd});
}

// The four points are Bezier control points: the curve touches the first and the last, while the
// middle two only pull it. It has to start at the right, because headerBand() arrives there with
// its top line.
void addBandEdge(GraphicsPath& path, float drop) {
    const auto lowered = [drop](std::size_t i) { return PointF{kBandEdge[i].X, kBandEdge[i].Y + drop}; };
    path.AddBezier(lowered(0), lowered(1), lowered(2), lowered(3));
}

void headerBand(Easel& easel) {
    GraphicsPath band, edge, underline;
    band.AddLine(0, 0, kDesignWidth, 0);
    addBandEdge(band, 0);
    band.CloseFigure();
    easel.fill(band, Gradient::vertical(0, 80, cBandTop, cBandBottom));

    // The edge gets an open path of its own; outlining the closed band would also stroke its top
    // and sides.
    addBandEdge(edge, 0);
    easel.outline(edge, cEdge, 2.4f);
    addBandEdge(underline, 3);
    easel.outline(underline, orange(120), 1.2f);
}

/// A sawtooth that hangs from the top edge of the box.
void teeth(GraphicsPath& path, const Box& box, int count) {
    // Each tooth slopes down over 82% of its step and returns over the rest. A box 90 wide with 9
    // teeth has steps of 10, so the first point hangs at 8.2. The polygon closes along the top
    // edge.
    const float step = box.w / static_cast<float>(count);
    std::vector<PointF> corners{{box.x, box.y}};
    for (int tooth = 0; tooth < count; ++tooth) {
        const float x = box.x + static_cast<float>(tooth) * step;
        corners.push_back({x + 0.82f * step, box.bottom()});
        corners.push_back({x + step, box.y});
    }
    path.AddPolygon(corners);
}

void wordmark(Easel& easel) {
    constexpr std::wstring_view kFirst = L"Veltri", kSecond = L"NOX";
    constexpr float kLeft = 34, kWidest = 232, kGap = 3, kSlant = 0.16f;

    const Gdiplus::Font font = easel.font(42, kBold);
    const float firstWidth = font.measure(kFirst).Width, secondWidth = font.measure(kSecond).Width;
    const float baseline = font.capHeight() > 0 ? font.capHeight() + 14 : 44;
    // Only ever narrows: words 290 wide together get 232 / 290 = 0.8, shorter ones keep their
    // width.
    const float squeeze = std::min(kWidest / (firstWidth + secondWidth), 1.0f);
    {
        const Gdiplus::Graphics::SavedState saved(easel.graphics);
        const float top = baseline - font.ascent();
        const auto opaque = [&](ColourRole role) { return Gdiplus::SolidBrush(easel.colour({role, 255})); };
        // The negative m21 shifts lower points to the left, which makes the letters lean right.
        easel.graphics.MultiplyTransform({.m11 = squeeze, .m21 = -kSlant, .dx = kLeft});
        easel.graphics.DrawString(kFirst, font, PointF{0, top}, opaque(cWordmark));
        easel.graphics.DrawString(kSecond, font, PointF{firstWidth + kGap, top}, opaque(cAccent));
    }
    // Drawn outside the transform, so the start of the second word is mapped by hand: squeezed,
    // moved by kLeft and shifted left by the slant at the baseline, about 7 for a baseline of 44.
    GraphicsPath saw;
    teeth(saw, {kLeft + squeeze * (firstWidth + kGap) - kSlant * baseline, baseline + 3, squeeze * secondWidth + 2, 7},
          9);
    easel.fill(saw, cAccent);
}

} // namespace

void background(Painter& p) {
    p.fill({0, 0, kDesignWidth, kDesignHeight}, Gradient::vertical(0, kDesignHeight, cCanvasTop, cCanvasBottom));
    swoosh(p, 250);
    swoosh(p, 580);
    headerBand(p);
    wordmark(p);

    const EditorPage mainPage = p.view.navigation.mainPage();
    for (const Section& section : p.layout.sections) {
        if (!section.shownOn(mainPage)) continue;
        const GraphicsPath path = sectionPlate(section.box);
        p.fill(path, cPlateFill);
        p.outline(path, cPlateBorder);
    }
    if (mainPage == EditorPage::Synth)
        for (int osc = 0; osc < engine::kOscillators; ++osc) p.fill(p.layout.previewBox(osc), cDisplay);

    if (p.view.surface.keyboardShown()) {
        p.fill(kKeyboardGround, Gradient::vertical(kKeyboardGround.y, kKeyboardGround.bottom(), cBandBottom, cBandTop));
        p.across(kKeyboardGround, kKeyboardGround.y + 1, cEdge, 2);
    }
}

void sectionHeads(Painter& p) {
    for (const Section& section : p.layout.sections) {
        if (!section.shownOn(p.view.navigation.mainPage())) continue;
        const Box& box = section.box;
        // A section without an effect cannot be switched off and so counts as lit.
        const bool lit = !section.effect || p.mirror.fxLit(*section.effect);
        lamp(p, {box.x + 9, box.y + 10}, lit);
        p.text(section.title, {box.x + 24, box.y + 5, box.w - 22, 20},
               {15, lit ? cText : cTextDim, Align::Left, kBold});
        // The grip stays highlighted during a drag of its own effect, even once the pointer has
        // left it.
        if (section.effect)
            grip(p, {box.right() - 26, box.y + 9},
                 p.hovers(Item::panel(*section.effect)) || p.view.gestures.effect.draggedEffect() == section.effect);
    }
}

} // namespace editor::painting
