#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// The plain values of the drawing interface. Coordinates start at the top left and y grows downwards.
namespace Gdiplus {

/// sRGB with straight alpha.
struct Color {
    uint8_t alpha = 0, red = 0, green = 0, blue = 0;

    /// From 0xAARRGGBB.
    static constexpr Color fromArgb(uint32_t argb) {
        return {uint8_t(argb >> 24), uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)};
    }
    constexpr uint32_t argb() const {
        return uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
    }
    constexpr Color withAlpha(uint8_t newAlpha) const { return {newAlpha, red, green, blue}; }

    bool operator==(const Color&) const = default;
};

struct PointF {
    float X = 0, Y = 0;
};

struct SizeF {
    float Width = 0, Height = 0;
};

struct RectF {
    float X = 0, Y = 0, Width = 0, Height = 0;
};

/// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct Matrix {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

enum class LineJoin { Miter, Round };

struct Pen {
    Color color;
    float width = 1;
    LineJoin join = LineJoin::Miter;
};

enum class StringAlignment { Near, Center, Far };

struct StringFormat {
    StringAlignment alignment = StringAlignment::Near;
    StringAlignment lineAlignment = StringAlignment::Near; ///< Centred, or else at the top.
};

class FontFamily {
public:
    explicit FontFamily(std::string name) : familyName(std::move(name)) {}
    static FontFamily GenericSansSerif() { return FontFamily("Helvetica"); }

    /// Whether the family is installed. Text in one that is not is drawn in the system's font.
    bool IsAvailable() const;
    const std::string& name() const { return familyName; }

private:
    std::string familyName;
};

/// A family at a size (the em, in drawing units), in medium or bold weight. Text scales exactly with the transform,
/// so its measures hold at every editor size.
struct Font {
    FontFamily family;
    float size = 12;
    bool bold = false;

    /// The advance and the line height of one line.
    SizeF measure(std::wstring_view text) const;
    /// From the top of a line down to its baseline.
    float ascent() const;
    float capHeight() const;
};

/// Outlines made of lines and cubic curves. Each `Add` of a line, curve or arc continues the open figure with a line to
/// its own start, or opens a figure there.
class GraphicsPath {
public:
    struct Segment {
        enum class Kind { Move, Line, Curve, Close } kind = Kind::Close;
        PointF to{}, control1{}, control2{};
    };

    void AddLine(float x1, float y1, float x2, float y2);
    void AddLines(std::span<const PointF> points);
    void AddBezier(PointF p1, PointF p2, PointF p3, PointF p4);
    /// Degrees: 0 points right, and angles grow clockwise on the screen.
    void AddArc(PointF centre, float radius, float startAngle, float sweepAngle);
    void CloseFigure();

    // Each of these adds a closed figure of its own.
    void AddPolygon(std::span<const PointF> points);
    void AddRectangle(RectF rect);
    void AddEllipse(RectF bounds);

    std::span<const Segment> segments() const { return parts; }

private:
    void reach(PointF point);
    void addEllipticArc(PointF centre, SizeF radii, float startAngle, float sweepAngle);

    std::vector<Segment> parts;
    bool figureOpen = false;
};

/// A picture in memory, transparent at first. It can be drawn, and drawn onto with `Graphics`, with no display.
class Bitmap {
public:
    Bitmap(int width, int height);

    int GetWidth() const { return columns; }
    int GetHeight() const { return rows; }

    /// Outside the picture a pixel reads as transparent and cannot be set.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    /// Writes a PNG file.
    bool Save(const std::string& path) const;

    /// Row after row, as 0xAARRGGBB with the colours multiplied by alpha.
    std::span<uint32_t> pixels() { return store; }
    std::span<const uint32_t> pixels() const { return store; }

    bool operator==(const Bitmap&) const = default;

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    size_t indexOf(int x, int y) const { return size_t(y) * size_t(columns) + size_t(x); }

    int columns, rows;
    std::vector<uint32_t> store;
};

} // namespace Gdiplus
