/*
 * Turns paths, pens, gradients and bitmaps into cairo calls. Numbers are tested before the context
 * is touched, because a cairo context keeps its first error and ignores what follows. Path
 * operations load their path with `trace`, and the clip, fill or stroke after it uses that path
 * up. Bitmaps are wrapped in surfaces that borrow their pixels, as targets and as sources alike,
 * so a bitmap must outlive the canvas that draws into it. Transforms and clips add up until
 * `restore` goes back to the matching `save`.
 */
#include "platform/native/Canvas.h"

#include "platform/native/Owned.h"
#include "platform/native/TextLine.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

using namespace Gdiplus;

namespace platform::native {
namespace {

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Pattern = Owned<cairo_pattern_t, cairo_pattern_destroy>;
using Segment = GraphicsPath::Segment;

cairo_t* cairo(void* context) {
    return static_cast<cairo_t*>(context);
}

template <class... Numbers> bool finite(Numbers... numbers) {
    return (std::isfinite(numbers) && ...);
}

bool finiteSegment(const Segment& s) {
    return finite(s.to.X, s.to.Y, s.control1.X, s.control1.Y, s.control2.X, s.control2.Y);
}

double unit(uint8_t channel) {
    return channel / 255.0;
}

void setColor(cairo_t* cr, Color color) {
    cairo_set_source_rgba(cr, unit(color.red), unit(color.green), unit(color.blue), unit(color.alpha));
}

void addStop(const Pattern& gradient, double offset, Color color) {
    cairo_pattern_add_color_stop_rgba(gradient.get(), offset, unit(color.red), unit(color.green), unit(color.blue),
                                      unit(color.alpha));
}

/// Makes `path` the current path, unless it holds a bad number.
bool trace(cairo_t* cr, const GraphicsPath& path) {
    // Tests all segments before `cairo_new_path`, so a rejected path is never half built. Control
    // points count for lines and moves too, although only curves use them.
    if (!std::ranges::all_of(path.segments(), finiteSegment)) return false;
    cairo_new_path(cr);
    for (const Segment& s : path.segments()) {
        switch (s.kind) {
        case Segment::Kind::Move: cairo_move_to(cr, s.to.X, s.to.Y); break;
        case Segment::Kind::Line: cairo_line_to(cr, s.to.X, s.to.Y); break;
        case Segment::Kind::Curve:
            cairo_curve_to(cr, s.control1.X, s.control1.Y, s.control2.X, s.control2.Y, s.to.X, s.to.Y);
            break;
        case Segment::Kind::Close: cairo_close_path(cr); break;
        }
    }
    return true;
}

/// A surface over the bitmap's own pixels.
Surface surfaceOver(const Bitmap& image) {
    // Cairo asks for writable memory even where the surface is only read, as in `encodePng` or
    // when the image is a source. Only the `Canvas` constructor uses it as a target.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels().data()));
    // Rows are packed without a gap: 10 pixels take 40 bytes. The pixels must be in cairo's ARGB32
    // layout, which has colour premultiplied by alpha.
    const int stride = image.GetWidth() * static_cast<int>(sizeof(uint32_t));
    return Surface(
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, image.GetWidth(), image.GetHeight(), stride));
}

} // namespace

// The context takes its own reference to the surface, so the temporary may go at the end of this
// line. The pixels are still the bitmap's.
Canvas::Canvas(Bitmap& target) : context(cairo_create(surfaceOver(target).get())) {}

// The extra reference balances the `cairo_destroy` in the destructor and leaves the toolkit's own
// one alone.
Canvas::Canvas(void* toolkitContext) : context(cairo_reference(cairo(toolkitContext))) {}

Canvas::~Canvas() {
    cairo_destroy(cairo(context));
}

void Canvas::save() {
    cairo_save(cairo(context));
}

void Canvas::restore() {
    cairo_restore(cairo(context));
}

void Canvas::transform(const Matrix& m) {
    // Equal products mean a determinant of zero, a matrix that cannot be inverted, which cairo
    // treats as an error. Scaling by 2 and 3 gives 6 against 0 and passes; scaling by 0 and 3
    // gives 0 against 0 and is skipped, leaving the earlier transform in force.
    if (!finite(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy) || m.m11 * m.m22 == m.m12 * m.m21) return;
    // Cairo's field order is xx, yx, xy, yy, x0, y0, so x' = m11 * x + m21 * y + dx and y' = m12 *
    // x + m22 * y + dy.
    const cairo_matrix_t matrix{m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
    cairo_transform(cairo(context), &matrix);
}

void Canvas::clip(const GraphicsPath& path) {
    // Cairo intersects the new clip with the old one, so it can only shrink until `restore`. An
    // empty path hides everything, while a rejected one changes nothing.
    if (trace(cairo(context), path)) cairo_clip(cairo(context));
}

void Canvas::fill(const GraphicsPath& path, Color color) {
    cairo_t* cr = cairo(context);
    if (!trace(cr, path)) return;
    setColor(cr, color);
    cairo_fill(cr);
}

void Canvas::fill(const GraphicsPath& path, GradientStop from, GradientStop to) {
    cairo_t* cr = cairo(context);
    if (!finite(from.point.X, from.point.Y, to.point.X, to.point.Y) || !trace(cr, path)) return;
    const Pattern gradient(cairo_pattern_create_linear(from.point.X, from.point.Y, to.point.X, to.point.Y));
    addStop(gradient, 0, from.color);
    addStop(gradient, 1, to.color);
    // Beyond either point the end colour goes on: with points at x = 0 and x = 10, x = 15 gets the
    // `to` colour.
    cairo_pattern_set_extend(gradient.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
}

void Canvas::stroke(const GraphicsPath& path, const Pen& pen) {
    cairo_t* cr = cairo(context);
    if (!finite(pen.width) || !trace(cr, path)) return;
    setColor(cr, pen.color);
    // The width is in user units, so it grows and shrinks with the current transform.
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_join(cr, pen.join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void Canvas::draw(const TextLine& line, PointF topLeft, Color color) {
    if (!finite(topLeft.X, topLeft.Y)) return;
    setColor(cairo(context), color);
    line.show(context, topLeft);
}

void Canvas::draw(const Bitmap& image, RectF rect) {
    // A zero size would make the scale below singular, and a negative one would mirror the image.
    if (!finite(rect.X, rect.Y, rect.Width, rect.Height) || rect.Width <= 0 || rect.Height <= 0) return;
    // Also keeps the divisions below from dividing by a width or height of zero.
    if (image.pixels().empty()) return;
    cairo_t* cr = cairo(context);
    const double width = image.GetWidth(), height = image.GetHeight();
    // Brackets the scaling and the source, so that neither the transform nor a surface over the
    // image's pixels stays behind in the context.
    cairo_save(cr);
    cairo_translate(cr, rect.X, rect.Y);
    // From here on one unit is one image pixel: a 100-pixel-wide image in a rectangle 50 wide is
    // scaled by 0.5, and the rectangle 0 to 100 below covers exactly those 50.
    cairo_scale(cr, rect.Width / width, rect.Height / height);
    cairo_set_source_surface(cr, surfaceOver(image).get(), 0, 0);
    // Filter and extend belong to the pattern that `cairo_set_source_surface` has just created, so
    // they must be set after it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Without padding, smoothing would fade the outermost pixels into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::vector<uint8_t> encodePng(const Bitmap& image) {
    std::vector<uint8_t> png;
    // Cairo calls this repeatedly with pieces of the file. It captures nothing, as it has to
    // convert to a plain function pointer; the vector arrives through `closure`.
    const auto append = [](void* closure, const unsigned char* data, unsigned length) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(closure);
        bytes.insert(bytes.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    // On failure the pieces already collected are dropped, so a truncated file is never returned.
    if (cairo_surface_write_to_png_stream(surfaceOver(image).get(), append, &png) != CAIRO_STATUS_SUCCESS) return {};
    return png;
}

} // namespace platform::native
