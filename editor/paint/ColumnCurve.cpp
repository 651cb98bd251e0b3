#include "editor/paint/ColumnCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace editor::painting {
namespace {

/// A stretch of a pixel column, `top` above `bottom`.
struct Run {
    float top, bottom;

    void take(const Run& other) {
        top = std::min(top, other.top);
        bottom = std::max(bottom, other.bottom);
    }
};

/// Where the pen, a disc of `radius` swept along the segment, crosses the vertical line at `x`. Each end of the run
/// is the disc centre on the segment that reaches furthest; none when the pen does not reach the line.
std::optional<Run> penAcross(PointF from, PointF to, float x, float radius) {
    const float nearest = std::max(from.X - x, -radius), furthest = std::min(to.X - x, radius);
    if (nearest > furthest) return std::nullopt;
    const float slope = (to.Y - from.Y) / (to.X - from.X);
    const float atLine = from.Y + slope * (x - from.X);
    const float lean = radius * slope / std::hypot(1.0f, slope);
    const auto edge = [&](float offset, float side) {
        return atLine + slope * offset + side * std::sqrt(std::max(0.0f, radius * radius - offset * offset));
    };
    return Run{edge(std::clamp(-lean, nearest, furthest), -1), edge(std::clamp(lean, nearest, furthest), 1)};
}

/// The curve's height at `x`, running straight between its points and out to the middle line at both sides.
float heightAt(std::span<const PointF> points, const Box& box, float baseline, float x) {
    const PointF first = points.front(), last = points.back();
    const auto between = [x](PointF a, PointF b) { return a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X); };
    if (x <= first.X) return between({box.x, baseline}, first);
    if (x >= last.X) return between(last, {box.right(), baseline});
    const float pitch = (last.X - first.X) / static_cast<float>(points.size() - 1);
    const auto i = std::min(static_cast<std::size_t>((x - first.X) / pitch), points.size() - 2);
    return between(points[i], points[i + 1]);
}

/// The boxes of one colour. Those that cover whole pixels are filled without smoothing, which is much the quicker;
/// only the part pixels at the ends of each run go through the smoothing rasteriser.
class Columns {
public:
    explicit Columns(float pixelWidth) : pixel(pixelWidth) {}

    void add(float left, float right, const Run& run) {
        // The rasteriser sweeps all the boxes of a path at once, at a cost that grows faster than their number.
        constexpr int kColumnsAPath = 32;
        if (columns++ % kColumnsAPath == 0) groups.emplace_back();
        Group& group = groups.back();
        const float top = std::ceil(run.top / pixel) * pixel, bottom = std::floor(run.bottom / pixel) * pixel;
        if (top > bottom) return box(group.parts, left, right, run.top, run.bottom);
        box(group.whole, left, right, top, bottom);
        box(group.parts, left, right, run.top, top);
        box(group.parts, left, right, bottom, run.bottom);
    }

    void fill(Easel& easel, Tint tint) const {
        for (const Group& group : groups) {
            easel.fill(group.whole, tint);
            easel.fill(group.parts, tint);
        }
    }

private:
    struct Group {
        GraphicsPath whole, parts;
    };

    static void box(GraphicsPath& path, float left, float right, float top, float bottom) {
        if (bottom > top) path.AddRectangle({left, top, right - left, bottom - top});
    }

    float pixel;
    int columns = 0;
    std::vector<Group> groups;
};

/// The cycle as a pen line and a wash, looked at along one vertical line at a time.
class Cut {
public:
    Cut(std::span<const float> wave, const Box& area, const CurveStyle& style)
        : box(area), baseline(area.centre().y), radius(style.width / 2),
          pitch(area.w / static_cast<float>(wave.size())) {
        points.reserve(wave.size());
        for (std::size_t i = 0; i < wave.size(); ++i)
            points.push_back(
                {box.x + (static_cast<float>(i) + 0.5f) * pitch, box.y + box.h * (0.5f - style.reach * wave[i])});
    }

    Run wash(float x) const {
        const float height = heightAt(points, box, baseline, x);
        return {std::min(height, baseline), std::max(height, baseline)};
    }

    /// The stroke ends square at the first and the last point.
    std::optional<Run> pen(float x) const {
        if (x < points.front().X || x > points.back().X) return std::nullopt;
        const auto last = static_cast<long>(points.size()) - 2;
        const long from = std::max(0L, static_cast<long>(std::ceil((x - radius - box.x) / pitch - 1.5f)));
        const long to = std::min(last, static_cast<long>(std::floor((x + radius - box.x) / pitch - 0.5f)));
        std::optional<Run> run;
        for (long i = from; i <= to; ++i) {
            const auto segment = static_cast<std::size_t>(i);
            const std::optional<Run> part = penAcross(points[segment], points[segment + 1], x, radius);
            if (part && run)
                run->take(*part);
            else if (part)
                run = part;
        }
        return run;
    }

private:
    Box box;
    float baseline, radius, pitch;
    std::vector<PointF> points;
};

} // namespace

void columnCurve(Easel& easel, std::span<const float> wave, const Box& box, const CurveStyle& style, float pixel) {
    if (wave.size() < 2 || box.w <= 0 || pixel <= 0) return;
    const Cut cut(wave, box, style);
    Columns wash(pixel), pen(pixel);
    for (auto column = static_cast<long>(std::floor(box.x / pixel)); static_cast<float>(column) * pixel < box.right();
         ++column) {
        const float start = static_cast<float>(column) * pixel;
        const float left = std::max(box.x, start), right = std::min(box.right(), start + pixel);
        const float middle = start + pixel / 2;
        wash.add(left, right, cut.wash(middle));
        if (const std::optional<Run> run = cut.pen(middle)) pen.add(left, right, *run);
    }
    wash.fill(easel, orange(style.washAlpha));
    pen.fill(easel, cAccent);
}

} // namespace editor::painting
