// The design space in which the editor lays out, hit-tests and paints: 1120 units wide, y downwards.
#pragma once

#include <algorithm>

namespace editor {

inline constexpr float kDesignWidth = 1120;
inline constexpr float kDesignHeight = 672;
inline constexpr float kDesignHeightWithKeys = 780;

struct Point {
    float x = 0, y = 0;
};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Point centre() const { return {x + w / 2, y + h / 2}; }

    /// The left and top edges are inside, the right and bottom edges outside.
    constexpr bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }

    /// Boxes that only touch do not overlap.
    constexpr bool overlaps(const Box& other) const {
        return other.right() > x && right() > other.x && other.bottom() > y && bottom() > other.y;
    }

    /// Grown on every side; a negative margin shrinks it.
    constexpr Box grown(float across, float down) const { return {x - across, y - down, w + 2 * across, h + 2 * down}; }
    constexpr Box grown(float margin) const { return grown(margin, margin); }

    constexpr Box united(const Box& other) const {
        const float left = std::min(x, other.x), top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }

    /// Which of `count` equal columns lies at `px`; a place beyond either end counts as that end's column.
    constexpr int columnAt(float px, int count) const {
        const auto columns = static_cast<float>(count);
        return static_cast<int>(std::clamp((px - x) / w * columns, 0.0f, columns - 1));
    }

    constexpr bool operator==(const Box&) const = default;
};

} // namespace editor
