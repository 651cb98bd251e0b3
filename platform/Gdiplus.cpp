/*
 * Turns drawing calls into operations on a Canvas, either one made here for a bitmap or one lent
 * by the caller. Shapes become temporary paths that go through FillPath or DrawPath, and a fill is
 * passed on to the brush, which knows whether it needs one colour or a gradient. Text is converted
 * by nsText, laid out as a TextLine and positioned by placeText. Font measures with the same
 * TextLine, so measured and drawn sizes agree.
 */
#include "platform/Gdiplus.h"

#include "platform/WideText.h"
#include "platform/native/Canvas.h"
#include "platform/native/TextLine.h"

namespace Gdiplus {
namespace {

using platform::native::Canvas;
using platform::native::TextLine;

/// A path made by one call of an `Add` operation.
template <class Add, class... Arguments> GraphicsPath pathOf(Add add, Arguments... arguments) {
    GraphicsPath path;
    (path.*add)(arguments...);
    return path;
}

// Text 40 wide in a rectangle 100 wide at X 10 starts at 10 when near, 40 when centred and 70 when
// far. Text larger than the rectangle makes the spare room negative, so centred text sticks out
// equally on both sides.
PointF placeText(SizeF text, RectF rect, StringFormat format) {
    const float spareWidth = rect.Width - text.Width, spareHeight = rect.Height - text.Height;
    const float indent = format.alignment == StringAlignment::Near  ? 0
                         : format.alignment == StringAlignment::Far ? spareWidth
                                                                    : spareWidth / 2;
    return {rect.X + indent, rect.Y + (format.lineAlignment == StringAlignment::Center ? spareHeight / 2 : 0)};
}

} // namespace

// Text ends at its first NUL, or runs to its full length without one. If the conversion gives
// invalid UTF-8, the result is empty.
std::string nsText(std::wstring_view text) {
    std::string bytes = platform::utf8(text.substr(0, text.find(L'\0')));
    return platform::validUtf8(bytes) ? bytes : std::string();
}

bool FontFamily::IsAvailable() const {
    return platform::native::hasFontFamily(familyName);
}

SizeF Font::measure(std::wstring_view text) const {
    return TextLine::of(nsText(text), *this).size();
}

float Font::ascent() const {
    return TextLine::of("H", *this).baseline();
}

// An H has a flat top and nothing below the baseline, so the height of its ink is that of a
// capital.
float Font::capHeight() const {
    return TextLine::of("H", *this).heightOfInk();
}

void SolidBrush::fill(Canvas& canvas, const GraphicsPath& path) const {
    canvas.fill(path, color);
}

void LinearGradientBrush::fill(Canvas& canvas, const GraphicsPath& path) const {
    canvas.fill(path, {p1, c1}, {p2, c2});
}

// Holds a reference to the canvas, so it must end before the Graphics that owns or borrows it.
Graphics::SavedState::SavedState(Graphics& graphics) : canvas(graphics.canvas) {
    canvas.save();
}

Graphics::SavedState::~SavedState() {
    canvas.restore();
}

// The reference is bound to the canvas just made, which relies on bitmapCanvas being declared
// before it.
Graphics::Graphics(Bitmap& target) : bitmapCanvas(std::make_unique<Canvas>(target)), canvas(*bitmapCanvas) {}

Graphics::Graphics(Canvas& target) : canvas(target) {}

Graphics::~Graphics() = default;

void Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
    brush.fill(canvas, path);
}

void Graphics::FillPolygon(const Brush& brush, std::span<const PointF> points) {
    FillPath(brush, pathOf(&GraphicsPath::AddPolygon, points));
}

// A braced list cannot become a span by deduction, hence this overload. The list's array lasts
// until the call returns.
void Graphics::FillPolygon(const Brush& brush, std::initializer_list<PointF> points) {
    FillPolygon(brush, std::span(points.begin(), points.size()));
}

void Graphics::FillRectangle(const Brush& brush, RectF rect) {
    if (rect.Width > 0 && rect.Height > 0) FillPath(brush, pathOf(&GraphicsPath::AddRectangle, rect));
}

void Graphics::FillEllipse(const Brush& brush, RectF bounds) {
    FillPath(brush, pathOf(&GraphicsPath::AddEllipse, bounds));
}

void Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
    canvas.stroke(path, pen);
}

void Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
    DrawPath(pen, pathOf(&GraphicsPath::AddLine, x1, y1, x2, y2));
}

void Graphics::DrawLines(const Pen& pen, std::span<const PointF> points) {
    DrawPath(pen, pathOf(&GraphicsPath::AddLines, points));
}

void Graphics::DrawBezier(const Pen& pen, PointF p1, PointF p2, PointF p3, PointF p4) {
    DrawPath(pen, pathOf(&GraphicsPath::AddBezier, p1, p2, p3, p4));
}

void Graphics::DrawRectangle(const Pen& pen, RectF rect) {
    DrawPath(pen, pathOf(&GraphicsPath::AddRectangle, rect));
}

void Graphics::DrawEllipse(const Pen& pen, RectF bounds) {
    DrawPath(pen, pathOf(&GraphicsPath::AddEllipse, bounds));
}

void Graphics::DrawArc(const Pen& pen, PointF centre, float radius, float startAngle, float sweepAngle) {
    DrawPath(pen, pathOf(&GraphicsPath::AddArc, centre, radius, startAngle, sweepAngle));
}

void Graphics::DrawString(std::wstring_view text, const Font& font, RectF rect, StringFormat format,
                          const SolidBrush& brush) {
    // The rectangle only positions the line; nothing here wraps or clips text that is too large
    // for it.
    const TextLine& line = TextLine::of(nsText(text), font);
    canvas.draw(line, placeText(line.size(), rect, format), brush.color);
}

void Graphics::DrawString(std::wstring_view text, const Font& font, PointF origin, const SolidBrush& brush) {
    DrawString(text, font, {origin.X, origin.Y, 0, 0}, {}, brush);
}

void Graphics::DrawImage(const Bitmap& image, RectF rect) {
    canvas.draw(image, rect);
}

void Graphics::MultiplyTransform(const Matrix& matrix) {
    canvas.transform(matrix);
}

void Graphics::IntersectClip(const GraphicsPath& path) {
    canvas.clip(path);
}

// Unlike FillRectangle, this passes an empty rectangle on to the canvas.
void Graphics::IntersectClip(RectF rect) {
    IntersectClip(pathOf(&GraphicsPath::AddRectangle, rect));
}

} // namespace Gdiplus
