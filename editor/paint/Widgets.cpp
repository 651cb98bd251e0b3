/*
 * Draws small controls and marks from the numbers it is given, and keeps nothing between calls.
 * Shapes are laid down back to front, so the order of calls within a function is the stacking
 * order of the picture. Directions come from heading(), where degrees run clockwise from the right
 * because y grows downwards. A knob's arc and its pointer both use kKnobStart and kKnobSweep,
 * which is what keeps them in agreement.
 */
#include "editor/paint/Widgets.h"

#include "engine/dsp/Math.h"

#include <vector>

namespace editor::painting {
namespace {

// A knob turns from down-left over the top to down-right.
constexpr float kKnobStart = 135;
// The end is 135 + 270 = 405 degrees, the same as 45, and a value of 0.5 gives 270, straight up.
constexpr float kKnobSweep = 270;
// A share of the full sweep, about 0.8 degrees. A knob this close to rest shows the bare track.
constexpr float kSmallestArc = 0.003f;

// Black at alpha 0x46, so the wheel's shading still shows through the ridges.
constexpr Tint kWheelRidge = Tint::fixed(0x46000000);

/// A unit step in a direction given in degrees.
Point heading(float degrees) {
    const float radians = degrees * engine::kPiF / 180;
    return {std::cos(radians), std::sin(radians)};
}

void knobPointer(Easel& easel, Point centre, float length, float halfWidth, float value) {
    const Point to = heading(kKnobStart + kKnobSweep * value);
    // `along` follows the heading and `aside` lies at right angles to it, so the triangle turns as
    // one piece. At a value of 0.5 the heading is (0, -1) and the tip sits straight above the
    // centre.
    const auto at = [&](float along, float aside) {
        return PointF{centre.x + along * to.x - aside * to.y, centre.y + along * to.y + aside * to.x};
    };
    easel.polygon({at(0.97f * length, 0), at(0.28f * length, halfWidth), at(0.28f * length, -halfWidth)}, cPointer);
}

} // namespace

void knobDraw(Easel& easel, Point centre, float radius, float value, bool bipolar, bool active) {
    const float arcWidth = 0.17f * radius;
    easel.arc(centre, radius, kKnobStart, kKnobSweep, cTrack, arcWidth);
    const float rest = bipolar ? 0.5f : 0.0f;
    // Starting from the lesser of value and rest keeps the sweep positive on both sides. A bipolar
    // knob at 0.25 starts at 202.5 degrees and sweeps 67.5, ending at the top.
    if (const float turn = std::abs(value - rest); turn > kSmallestArc)
        easel.arc(centre, radius, kKnobStart + kKnobSweep * std::min(value, rest), kKnobSweep * turn, cAccent,
                  arcWidth);

    const float bodyRadius = 0.76f * radius;
    const Box body = around(centre, bodyRadius), cap = around(centre, 0.84f * bodyRadius);
    // The gradient runs one unit past the body at both ends, so the rim never lies on the
    // gradient's own limits.
    easel.oval(body, {{body.x, body.y - 1}, {body.right(), body.bottom() + 1}, active ? cBodyHot : cBody, cBodyEnd});
    easel.oval(cap, Gradient::vertical(cap.y - 1, cap.bottom() + 1, cCapTop, cCapBottom));
    knobPointer(easel, centre, bodyRadius, 0.12f * radius, value);
}

Gradient thumbShade(float top, float bottom, bool active) {
    return Gradient::vertical(top, bottom, active ? cBodyHot : cBody, cBodyEnd);
}

void wheelDraw(Easel& easel, const Box& box, float value, bool centred) {
    if (!easel.needs(box)) return;
    const float middle = box.centre().y;
    easel.fill({box.x, box.y, box.w, box.h / 2}, Gradient::vertical(box.y, middle + 1, cDisplay, cButtonHot));
    easel.fill({box.x, middle, box.w, box.h / 2}, Gradient::vertical(middle - 1, box.bottom(), cButtonHot, cDisplay));

    const float travel = box.h - 12;
    // Six units stay free at each end, room for the marker drawn last. With a height of 112 the
    // travel is 100: a centred wheel at 1 stands 6 below the top, an uncentred one at 0 stands 6
    // above the bottom.
    const float position = centred ? middle - value * travel / 2 : box.bottom() - 6 - value * travel;
    const Box tread = box.grown(-3);
    // The ridges are spaced from the marker's position, so the tread seems to roll with the value.
    // Those that fall outside it are left out.
    for (int ridge = -10; ridge <= 10; ++ridge) {
        const float y = position + 7 * static_cast<float>(ridge);
        if (y > tread.y && y < tread.bottom()) easel.across(tread, y, kWheelRidge);
    }

    easel.outline(box, cBorder);
    if (centred) easel.line({box.x - 5, middle}, {box.x - 1, middle}, cTextDim, 1.4f);
    easel.fill({box.x + 2, position - 3, box.w - 4, 6}, cAccent);
}

void face(Easel& easel, const Box& box, bool lit, bool hot) {
    // Lit outranks hot, so a lit face looks the same under the pointer.
    easel.fill(box, lit ? cAccent : hot ? cButtonHot : cButton);
    easel.outline(box, lit ? cAccent : cBorder);
}

void grip(Easel& easel, Point corner, bool hot) {
    for (const float down : {0.0f, 4.0f, 8.0f})
        for (const float across : {0.0f, 4.0f})
            easel.oval({corner.x + across, corner.y + down, 2.4f, 2.4f}, hot ? cAccent : cTextDim);
}

void lamp(Easel& easel, Point corner, bool lit) {
    const auto [x, y] = corner;
    easel.polygon({{x, y}, {x + 9, y}, {x + 7, y + 11}}, lit ? cAccent : cTextOff);
}

void arrow(Easel& easel, Point centre, float width, float height) {
    // A negative height swaps base and tip: at -6 the base lies 3 below the centre and the tip 3
    // above.
    const float base = centre.y - height / 2;
    easel.polygon({{centre.x - width / 2, base}, {centre.x + width / 2, base}, {centre.x, base + height}}, cAccent);
}

void star(Easel& easel, Point centre, float radius, bool filled, Tint tint) {
    std::array<PointF, 10> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Ten corners, 36 degrees apart, begin straight up. Even ones are the tips and odd ones
        // the notches between them.
        const Point to = heading(36 * static_cast<float>(i) - 90);
        const float reach = i % 2 == 0 ? radius : 0.45f * radius;
        corners[i] = {centre.x + reach * to.x, centre.y + reach * to.y};
    }
    GraphicsPath path;
    path.AddPolygon(corners);
    filled ? easel.fill(path, tint) : easel.outline(path, tint, 1.1f);
}

void curve(Easel& easel, std::span<const float> wave, const Box& box, const CurveStyle& style) {
    // A narrow box makes do with every fourth sample. The pitch below still counts the whole wave,
    // so skipping samples doesn't squeeze the curve.
    const std::size_t step = box.w < 300 ? 4 : 1;
    const float pitch = box.w / static_cast<float>(wave.size());
    std::vector<PointF> points;
    for (std::size_t i = 0; i < wave.size(); i += step)
        points.push_back(
            {box.x + (static_cast<float>(i) + 0.5f) * pitch, box.y + box.h * (0.5f - style.reach * wave[i])});
    easel.wash(points, box, box.centre().y, orange(style.washAlpha));
    easel.polyline(points, cAccent, style.width);
}

Box leftPart(const Box& box, float share) {
    return {box.x, box.y, box.w * engine::clamp01(share), box.h};
}

void plate(GraphicsPath& path, const Box& box, float radius) {
    const float right = box.right();
    // The pieces must go round in this order: the right side comes from joining the curve to the
    // bottom line, the left from closing the figure. With a radius of 16 the sweep starts 25.6
    // left of the corner and ends 20.8 below it.
    path.AddLine(box.x, box.y, right - 1.6f * radius, box.y);
    path.AddBezier({right - 1.6f * radius, box.y}, {right - 0.7f * radius, box.y + 0.1f * radius},
                   {right - 0.1f * radius, box.y + 0.5f * radius}, {right, box.y + 1.3f * radius});
    path.AddLine(right, box.bottom(), box.x, box.bottom());
    path.CloseFigure();
}

GraphicsPath sectionPlate(const Box& box) {
    GraphicsPath path;
    plate(path, box, 16);
    return path;
}

} // namespace editor::painting
