// Drawing in the editor's own terms: boxes and points in design units, colours by role, text in the editor's font.
#pragma once

#include "editor/layout/Box.h"
#include "editor/paint/Skin.h"
#include "platform/Gdiplus.h"

#include <span>
#include <string_view>

namespace editor {
class Surface;
}

namespace editor::painting {

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

enum class Align : std::uint8_t { Left, Centre, Right };

inline constexpr bool kBold = true;

struct TextStyle {
    float size;
    Tint tint;
    Align align = Align::Left;
    bool bold = false;
};

/// The size at which a text should fit a width. It goes by the number of characters, each taken as `advance` ems wide.
float fittedSize(std::wstring_view text, float width, float smallest, float largest, float advance = 0.52f);

/// Keeps its end colours beyond its two points.
struct Gradient {
    PointF from, to;
    Tint first, last;

    static constexpr Gradient vertical(float top, float bottom, Tint first, Tint last) {
        return {{0, top}, {0, bottom}, first, last};
    }
};

constexpr Gdiplus::RectF rect(const Box& box) {
    return {box.x, box.y, box.w, box.h};
}

/// The square around a circle.
constexpr Box around(Point centre, float radius) {
    return Box{centre.x, centre.y, 0, 0}.grown(radius);
}

/// Lives for one frame, which is thus drawn in one skin. A box without area is never filled.
class Easel {
public:
    Easel(Gdiplus::Graphics& target, const Skin& frameSkin, const Gdiplus::FontFamily& fontFamily,
          const Surface& shownOn)
        : graphics(target), skin(frameSkin), family(fontFamily), surface(shownOn) {}

    /// The dirty test: false for what a partial frame may leave out.
    bool needs(const Box& box) const;

    Gdiplus::Color colour(Tint tint) const { return tint.in(skin); }
    Gdiplus::Font font(float size, bool bold) const { return {family, size, bold}; }

    void fill(const Box& box, Tint tint);
    void fill(const Box& box, const Gradient& gradient);
    void fill(const GraphicsPath& path, Tint tint);
    void fill(const GraphicsPath& path, const Gradient& gradient);
    void oval(const Box& bounds, Tint tint);
    void oval(const Box& bounds, const Gradient& gradient);
    void polygon(std::initializer_list<PointF> corners, Tint tint);
    void polygon(std::initializer_list<PointF> corners, const Gradient& gradient);
    /// Fills what lies between a curve and a horizontal line as wide as the box.
    void wash(std::span<const PointF> curve, const Box& box, float baseline, Tint tint);

    void outline(const Box& box, Tint tint, float width = 1);
    void outline(const GraphicsPath& path, Tint tint, float width = 1);
    void ring(const Box& bounds, Tint tint, float width);
    /// Degrees: 0 points right, and angles grow clockwise.
    void arc(Point centre, float radius, float start, float sweep, Tint tint, float width);
    void line(PointF from, PointF to, Tint tint, float width = 1);
    /// A line through the whole box: from side to side at `y`, or from top to bottom at `x`.
    void across(const Box& box, float y, Tint tint, float width = 1);
    void down(const Box& box, float x, Tint tint, float width = 1);
    void polyline(std::span<const PointF> points, Tint tint, float width);

    /// One line, centred in the box's height and neither clipped nor wrapped. Subject to the dirty test.
    void text(std::wstring_view words, const Box& box, const TextStyle& style);
    void text(std::string_view utf8, const Box& box, const TextStyle& style);
    /// For names that the user chose: one that is wider than its box is cut short with an ellipsis.
    void name(std::wstring words, const Box& box, const TextStyle& style);
    void name(std::string_view utf8, const Box& box, const TextStyle& style);

    Gdiplus::Graphics& graphics;

private:
    Gdiplus::SolidBrush brush(Tint tint) const { return Gdiplus::SolidBrush(colour(tint)); }
    Gdiplus::LinearGradientBrush brush(const Gradient& gradient) const;

    const Skin& skin;
    const Gdiplus::FontFamily& family;
    const Surface& surface;
};

} // namespace editor::painting
