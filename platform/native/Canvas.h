#pragma once

#include "platform/GdiplusTypes.h"

namespace platform::native {

class TextLine;

/// A drawing context. One bad number would put the context into an error state for the rest of the frame, so an
/// operation that is given one is skipped.
class Canvas {
public:
    struct GradientStop {
        Gdiplus::PointF point;
        Gdiplus::Color color;
    };

    explicit Canvas(Gdiplus::Bitmap& target);
    /// Draws into the context that the toolkit passes to a paint.
    explicit Canvas(void* toolkitContext);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void save();
    void restore();
    void transform(const Gdiplus::Matrix& matrix);
    void clip(const Gdiplus::GraphicsPath& path);

    void fill(const Gdiplus::GraphicsPath& path, Gdiplus::Color color);
    void fill(const Gdiplus::GraphicsPath& path, GradientStop from, GradientStop to);
    void stroke(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen);
    void draw(const TextLine& line, Gdiplus::PointF topLeft, Gdiplus::Color color);
    void draw(const Gdiplus::Bitmap& image, Gdiplus::RectF rect);

private:
    void* context;
};

/// Empty on failure.
std::vector<uint8_t> encodePng(const Gdiplus::Bitmap& image);

} // namespace platform::native
