#pragma once

#include "platform/GdiplusTypes.h"

#include <memory>

namespace platform::native {

bool hasFontFamily(const std::string& name);

/// One line of plain text, shaped without hinting so that it has the same measures at every scale.
class TextLine {
public:
    /// Shaping costs far more than drawing and an editor shows the same texts frame after frame, so lines are kept.
    /// The answer is good until this thread's next call.
    static const TextLine& of(const std::string& utf8, const Gdiplus::Font& font);

    TextLine(const std::string& utf8, const Gdiplus::Font& font);
    ~TextLine();

    Gdiplus::SizeF size() const { return extent; }
    float baseline() const { return baselineDepth; }
    /// How far the glyphs reach above the baseline.
    float heightOfInk() const { return baselineDepth - inkTop; }

    /// Draws the line with the context's current colour.
    void show(void* toolkitContext, Gdiplus::PointF topLeft) const;

private:
    struct Shaped;
    std::unique_ptr<Shaped> shaped;
    Gdiplus::SizeF extent;
    float baselineDepth = 0, inkTop = 0;
};

} // namespace platform::native
