#pragma once

#include "platform/GdiplusTypes.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace platform {

namespace native {
class Canvas;
}

/// The editor's font families, best first.
inline constexpr std::array kFonts = {"Avenir Next Condensed", "Helvetica Neue", "Helvetica", "DejaVu Sans Condensed",
                                      "Liberation Sans"};

} // namespace platform

namespace Gdiplus {

/// The text as the toolkit takes it: UTF-8 up to the first zero, or empty when it holds something that is no character.
std::string nsText(std::wstring_view text);

class Brush {
public:
    virtual ~Brush() = default;
    virtual void fill(platform::native::Canvas& canvas, const GraphicsPath& path) const = 0;
};

class SolidBrush final : public Brush {
public:
    explicit SolidBrush(Color fillColor) : color(fillColor) {}
    void fill(platform::native::Canvas& canvas, const GraphicsPath& path) const override;

    Color color;
};

/// Runs from `c1` at `p1` to `c2` at `p2`, and keeps those colours beyond them.
class LinearGradientBrush final : public Brush {
public:
    LinearGradientBrush(PointF from, PointF to, Color first, Color last) : p1(from), p2(to), c1(first), c2(last) {}
    void fill(platform::native::Canvas& canvas, const GraphicsPath& path) const override;

    PointF p1, p2;
    Color c1, c2;
};

/// Draws at once, smoothed, onto a window or a bitmap. An operation given a number that is not finite draws nothing.
class Graphics {
public:
    /// Keeps the transform and the clip, and puts them back at the end of its scope.
    class SavedState {
    public:
        explicit SavedState(Graphics& graphics);
        ~SavedState();
        SavedState(const SavedState&) = delete;
        SavedState& operator=(const SavedState&) = delete;

    private:
        platform::native::Canvas& canvas;
    };

    /// Draws onto `target`, which must outlive it.
    explicit Graphics(Bitmap& target);
    explicit Graphics(platform::native::Canvas& target);
    ~Graphics();

    void FillPath(const Brush& brush, const GraphicsPath& path);
    void FillPolygon(const Brush& brush, std::span<const PointF> points);
    void FillPolygon(const Brush& brush, std::initializer_list<PointF> points);
    /// Draws nothing unless the width and the height are both positive.
    void FillRectangle(const Brush& brush, RectF rect);
    void FillEllipse(const Brush& brush, RectF bounds);

    void DrawPath(const Pen& pen, const GraphicsPath& path);
    void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2);
    void DrawLines(const Pen& pen, std::span<const PointF> points);
    void DrawBezier(const Pen& pen, PointF p1, PointF p2, PointF p3, PointF p4);
    void DrawRectangle(const Pen& pen, RectF rect);
    void DrawEllipse(const Pen& pen, RectF bounds);
    /// Degrees: 0 points right, and angles grow clockwise on the screen.
    void DrawArc(const Pen& pen, PointF centre, float radius, float startAngle, float sweepAngle);

    /// One line placed in `rect`, neither clipped to it nor wrapped.
    void DrawString(std::wstring_view text, const Font& font, RectF rect, StringFormat format, const SolidBrush& brush);
    /// One line with its top left corner at `origin`; the baseline lies `font.ascent()` lower.
    void DrawString(std::wstring_view text, const Font& font, PointF origin, const SolidBrush& brush);

    /// The whole image, stretched smoothly into `rect`.
    void DrawImage(const Bitmap& image, RectF rect);

    /// What is drawn afterwards goes through `matrix` first, then through the transform so far.
    void MultiplyTransform(const Matrix& matrix);
    void ScaleTransform(float x, float y) { MultiplyTransform({.m11 = x, .m22 = y}); }

    /// Narrows the clip to the inside of the shape.
    void IntersectClip(const GraphicsPath& path);
    void IntersectClip(RectF rect);

private:
    std::unique_ptr<platform::native::Canvas> bitmapCanvas;
    platform::native::Canvas& canvas;
};

} // namespace Gdiplus
