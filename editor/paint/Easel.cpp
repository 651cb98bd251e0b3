/*
 * Turns boxes, points and tints in design units into GDI+ calls on the frame's graphics object.
 * Each shape call makes its brush or pen on the spot from a tint looked up in the frame's skin, so
 * no drawing tool outlives a call. Shapes are drawn without asking the dirty test, and a caller
 * who wants to skip them has to ask needs() first. The text and name calls do ask it, and the
 * UTF-8 forms end in the wide ones, so that there is one place where a string is drawn.
 */
#include "editor/paint/Easel.h"

#include "editor/Surface.h"
#include "platform/WideText.h"

namespace editor::painting {
namespace {

constexpr Gdiplus::StringAlignment alignment(Align align) {
    using enum Gdiplus::StringAlignment;
    return align == Align::Left ? Near : align == Align::Centre ? Center : Far;
}

} // namespace

// Divides the width by the text's length in ems. Ten characters at an advance of 0.5 take 5 ems,
// so a width of 60 gives size 12, which is then held between the two limits.
float fittedSize(std::wstring_view text, float width, float smallest, float largest, float advance) {
    // An empty text has no length to divide by.
    if (text.empty()) return largest;
    return std::clamp(width / (static_cast<float>(text.size()) * advance), smallest, largest);
}

bool Easel::needs(const Box& box) const {
    return surface.needs(box);
}

Gdiplus::LinearGradientBrush Easel::brush(const Gradient& gradient) const {
    return {gradient.from, gradient.to, colour(gradient.first), colour(gradient.last)};
}

void Easel::fill(const Box& box, Tint tint) {
    graphics.FillRectangle(brush(tint), rect(box));
}

void Easel::fill(const Box& box, const Gradient& gradient) {
    graphics.FillRectangle(brush(gradient), rect(box));
}

void Easel::fill(const GraphicsPath& path, Tint tint) {
    graphics.FillPath(brush(tint), path);
}

void Easel::fill(const GraphicsPath& path, const Gradient& gradient) {
    graphics.FillPath(brush(gradient), path);
}

void Easel::oval(const Box& bounds, Tint tint) {
    graphics.FillEllipse(brush(tint), rect(bounds));
}

void Easel::oval(const Box& bounds, const Gradient& gradient) {
    graphics.FillEllipse(brush(gradient), rect(bounds));
}

void Easel::polygon(std::initializer_list<PointF> corners, Tint tint) {
    graphics.FillPolygon(brush(tint), corners);
}

void Easel::polygon(std::initializer_list<PointF> corners, const Gradient& gradient) {
    graphics.FillPolygon(brush(gradient), corners);
}

// The path runs along the curve, drops to the baseline at the box's right side, goes back to the
// left side and closes up to the curve's first point. The curve must therefore run from left to
// right, or the outline would cross itself.
void Easel::wash(std::span<const PointF> curve, const Box& box, float baseline, Tint tint) {
    GraphicsPath area;
    area.AddLines(curve);
    area.AddLine(box.right(), baseline, box.x, baseline);
    area.CloseFigure();
    fill(area, tint);
}

void Easel::outline(const Box& box, Tint tint, float width) {
    graphics.DrawRectangle({colour(tint), width}, rect(box));
}

void Easel::outline(const GraphicsPath& path, Tint tint, float width) {
    graphics.DrawPath({colour(tint), width}, path);
}

void Easel::ring(const Box& bounds, Tint tint, float width) {
    graphics.DrawEllipse({colour(tint), width}, rect(bounds));
}

void Easel::arc(Point centre, float radius, float start, float sweep, Tint tint, float width) {
    graphics.DrawArc({colour(tint), width}, {centre.x, centre.y}, radius, start, sweep);
}

void Easel::line(PointF from, PointF to, Tint tint, float width) {
    graphics.DrawLine({colour(tint), width}, from.X, from.Y, to.X, to.Y);
}

void Easel::across(const Box& box, float y, Tint tint, float width) {
    line({box.x, y}, {box.right(), y}, tint, width);
}

void Easel::down(const Box& box, float x, Tint tint, float width) {
    line({x, box.y}, {x, box.bottom()}, tint, width);
}

// Round joins keep a steep curve from growing spikes at its corners.
void Easel::polyline(std::span<const PointF> points, Tint tint, float width) {
    graphics.DrawLines({colour(tint), width, Gdiplus::LineJoin::Round}, points);
}

void Easel::text(std::wstring_view words, const Box& box, const TextStyle& style) {
    if (words.empty() || !needs(box)) return;
    graphics.DrawString(words, font(style.size, style.bold), rect(box),
                        {alignment(style.align), Gdiplus::StringAlignment::Center}, brush(style.tint));
}

// Asked here as well as in the wide form, so that a skipped text is not converted for nothing.
void Easel::text(std::string_view utf8, const Box& box, const TextStyle& style) {
    if (needs(box)) text(platform::wideText(utf8), box, style);
}

// Takes its own copy of the words because it cuts them.
void Easel::name(std::wstring words, const Box& box, const TextStyle& style) {
    if (!needs(box)) return;
    const Gdiplus::Font face = font(style.size, style.bold);
    // Cutting in proportion to the excess gets there in a step or two.
    for (float width = face.measure(words).Width; width > box.w && words.size() > 1;
         width = face.measure(words).Width) {
        // 20 characters that measure 200 in a box of 100 leave 10, the last of which becomes the
        // ellipsis. If those still measure 104, the next step leaves 9.
        const auto fitting = static_cast<std::size_t>(static_cast<float>(words.size()) * box.w / width);
        // The upper limit makes every step shorter by at least one character, so the loop ends
        // even when the estimate would cut nothing. The loop's test for more than one character
        // keeps that limit from falling below the lower one.
        words.resize(std::clamp<std::size_t>(fitting, 1, words.size() - 1));
        words.back() = L'…';
    }
    text(words, box, style);
}

void Easel::name(std::string_view utf8, const Box& box, const TextStyle& style) {
    name(platform::wideText(utf8), box, style);
}

} // namespace editor::painting
