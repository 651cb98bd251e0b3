/*
 * Shapes single lines of text with Pango, measures them and draws them through cairo. TextLine::of
 * looks a line up by text, size, weight and family in a cache that each thread has for itself, and
 * constructs it on a miss. The constructor stores the layout and its measurements, and show later
 * draws that same layout, so measuring and drawing agree.
 */
#include "platform/native/TextLine.h"

#include "platform/native/Owned.h"

#include <map>
#include <tuple>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace platform::native {
namespace {

using Context = Owned<PangoContext, g_object_unref>;
using Description = Owned<PangoFontDescription, pango_font_description_free>;

constexpr size_t kMostKeptLines = 2048;
constexpr float kLargestFont = 4096;

bool installed(const char* family) {
    // Matching would answer with a substitute for any name; listing gives only what is really there.
    const Owned<FcPattern, FcPatternDestroy> wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Only the number of matches matters, so no properties are requested.
    const Owned<FcObjectSet, FcObjectSetDestroy> noDetails(FcObjectSetCreate());
    const Owned<FcFontSet, FcFontSetDestroy> found(FcFontList(nullptr, wanted.get(), noDetails.get()));
    return found && found->nfont > 0;
}

/// The editor is laid out for Avenir Next Condensed, which only Macs have. Roboto Condensed fits the same boxes.
const char* localFamily(const std::string& name) {
    // The fonts are searched once per process. The result may point into name, so it must not
    // outlive it.
    static const bool hasAvenir = installed("Avenir Next Condensed");
    return name == "Avenir Next Condensed" && !hasAvenir ? "Roboto Condensed" : name.c_str();
}

Context unhintedContext() {
    const Owned<PangoFontMap, g_object_unref> fonts(pango_cairo_font_map_new());
    Context context(pango_font_map_create_context(fonts.get()));
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    // Hinting would snap advances and heights to whole pixels. With it off, and with unrounded
    // glyph positions, widths keep their fractions.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_context_set_round_glyph_positions(context.get(), false);
    return context;
}

Description describe(const Gdiplus::Font& font) {
    Description description(pango_font_description_new());
    pango_font_description_set_family(description.get(), localFamily(font.family.name()));
    pango_font_description_set_weight(description.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_MEDIUM);
    // An absolute size is in pixels and does not depend on the screen's resolution. Pango counts
    // in 1024ths, so 12.5 becomes 12800.
    pango_font_description_set_absolute_size(description.get(), double{font.size} * PANGO_SCALE);
    return description;
}

float fromPango(int units) {
    return static_cast<float>(units) / PANGO_SCALE;
}

} // namespace

bool hasFontFamily(const std::string& name) {
    return installed(localFamily(name));
}

struct TextLine::Shaped {
    Owned<PangoLayout, g_object_unref> layout;
};

const TextLine& TextLine::of(const std::string& utf8, const Gdiplus::Font& font) {
    // Written as a negation so that NaN is caught along with zero, negative and oversized values;
    // as a key, NaN would upset the map's order. Such a font gives an empty line at Font's default
    // size, which must itself be in range or this call would never end.
    if (!(font.size > 0 && font.size <= kLargestFont)) return of({}, {font.family});
    thread_local std::map<std::tuple<std::string, float, bool, std::string>, TextLine> kept;
    // Clearing destroys every line, so a reference from an earlier call on this thread may end
    // here. With 2048 lines kept, the next call clears them even if its own line is among them.
    if (kept.size() >= kMostKeptLines) kept.clear();
    // A TextLine is constructed only if the key is new. Map nodes stay in place, so adding lines
    // does not move earlier ones.
    return kept.try_emplace({utf8, font.size, font.bold, font.family.name()}, utf8, font).first->second;
}

TextLine::TextLine(const std::string& utf8, const Gdiplus::Font& font) : shaped(std::make_unique<Shaped>()) {
    thread_local const Context context = unhintedContext();
    PangoLayout* layout = pango_layout_new(context.get());
    shaped->layout.reset(layout);
    // Line breaks in the text do not start a new line in this mode.
    pango_layout_set_single_paragraph_mode(layout, true);
    pango_layout_set_font_description(layout, describe(font).get());
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));

    PangoRectangle ink{}, logical{};
    pango_layout_get_extents(layout, &ink, &logical);
    // The logical box includes spaces and the font's full line height, which the ink box leaves
    // out.
    extent = {fromPango(logical.width), fromPango(logical.height)};
    baselineDepth = fromPango(pango_layout_get_baseline(layout));
    inkTop = fromPango(ink.y);
}

TextLine::~TextLine() = default;

void TextLine::show(void* toolkitContext, Gdiplus::PointF topLeft) const {
    auto* cr = static_cast<cairo_t*>(toolkitContext);
    cairo_move_to(cr, topLeft.X, topLeft.Y);
    pango_cairo_show_layout(cr, shaped->layout.get());
    // Drops the current point set above, so that it does not become part of the caller's next
    // path.
    cairo_new_path(cr);
}

} // namespace platform::native
