/*
 * Builds outlines as a flat list of move, line, curve and close segments. Open additions go
 * through `reach`, which decides from `figureOpen` whether a point starts a figure or continues
 * one. The closed shapes drop that flag first, so they do not join the figure before them. Arcs
 * and ellipses share one routine that turns angles into cubic curves.
 */
#include "platform/GdiplusTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

void GraphicsPath::reach(PointF point) {
    // Three points added with no figure open become Move, Line, Line.
    parts.push_back({figureOpen ? Segment::Kind::Line : Segment::Kind::Move, point});
    figureOpen = true;
}

void GraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
    reach({x1, y1});
    reach({x2, y2});
}

void GraphicsPath::AddLines(std::span<const PointF> points) {
    for (const PointF point : points) reach(point);
}

void GraphicsPath::AddBezier(PointF p1, PointF p2, PointF p3, PointF p4) {
    reach(p1);
    // `reach` has already made `p1` the current point, so the segment holds only the end and the
    // two controls, with the end first.
    parts.push_back({Segment::Kind::Curve, p4, p2, p3});
}

void GraphicsPath::AddArc(PointF centre, float radius, float startAngle, float sweepAngle) {
    addEllipticArc(centre, {radius, radius}, startAngle, sweepAngle);
}

void GraphicsPath::CloseFigure() {
    // With no figure open nothing is added, so a polygon without points leaves no lone Close.
    if (figureOpen) parts.push_back({Segment::Kind::Close});
    figureOpen = false;
}

void GraphicsPath::AddPolygon(std::span<const PointF> points) {
    // A figure still open stays unclosed, and the first point here becomes a Move.
    figureOpen = false;
    AddLines(points);
    CloseFigure();
}

void GraphicsPath::AddRectangle(RectF rect) {
    const float right = rect.X + rect.Width, bottom = rect.Y + rect.Height;
    const PointF corners[] = {{rect.X, rect.Y}, {right, rect.Y}, {right, bottom}, {rect.X, bottom}};
    AddPolygon(corners);
}

void GraphicsPath::AddEllipse(RectF bounds) {
    const SizeF radii{bounds.Width / 2, bounds.Height / 2};
    figureOpen = false;
    addEllipticArc({bounds.X + radii.Width, bounds.Y + radii.Height}, radii, 0, 360);
    CloseFigure();
}

// One cubic curve for each quarter turn or less strays from the true arc by under 0.03 % of the radius.
void GraphicsPath::addEllipticArc(PointF centre, SizeF radii, float startAngle, float sweepAngle) {
    // A NaN would pass through the clamp and make the conversion to int undefined.
    if (!std::isfinite(sweepAngle)) return;
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
    const float sweep = std::clamp(sweepAngle, -360.0F, 360.0F);
    // A sweep of 200 degrees gives ceil(200 / 90) = 3 curves of about 66.7 degrees each; a sweep
    // of 0 still gives one.
    const int curves = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90)));
    const float turn = sweep * kRadiansPerDegree / static_cast<float>(curves);
    // The control points' distance along the tangent, as a share of the radius: about 0.552 for a
    // quarter turn. It takes the sign of the sweep, so arcs that run backwards bend correctly.
    const float handle = 4.0F / 3.0F * std::tan(turn / 4);

    const auto pointAt = [&](float angle, float alongTangent) {
        const float cosine = std::cos(angle), sine = std::sin(angle);
        return PointF{centre.X + radii.Width * (cosine - alongTangent * sine),
                      centre.Y + radii.Height * (sine + alongTangent * cosine)};
    };
    float from = startAngle * kRadiansPerDegree;
    reach(pointAt(from, 0));
    for (int curve = 0; curve < curves; ++curve) {
        const float to = from + turn;
        parts.push_back({Segment::Kind::Curve, pointAt(to, 0), pointAt(from, handle), pointAt(to, -handle)});
        from = to;
    }
}

} // namespace Gdiplus
