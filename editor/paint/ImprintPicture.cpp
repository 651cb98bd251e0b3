/*
 * Turns an imprint into a bitmap with one row per band and draws it stretched to a box. The bitmap
 * is built when there is none yet or when the serial changes, and other frames only draw it again.
 */
#include "editor/paint/ImprintPicture.h"

#include "engine/dsp/Math.h"
#include "engine/morph/Imprint.h"

namespace editor::painting {
namespace {

using Gdiplus::Color;

// A longer imprint is sampled down to this many columns, and a shorter one has a column per frame.
constexpr int kMostColumns = 528;

/// The ramp spans these cell values, and has its middle colour this far along.
constexpr float kQuietestCell = 70, kLoudestCell = 230, kRampMiddle = 0.55f;

Color blend(Color from, Color to, float share) {
    const auto channel = [share](float a, float b) { return static_cast<std::uint8_t>(a + (b - a) * share); };
    return {255, channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

// A cell of 150 is halfway up the range, at level 0.5, and so gets 0.5 / 0.55 or about 91% of the
// way from the low colour to the middle one.
Color rampColour(const Easel& easel, float cell) {
    const float level = engine::clamp01((cell - kQuietestCell) / (kLoudestCell - kQuietestCell));
    if (level < kRampMiddle) return blend(easel.colour(cRampLow), easel.colour(cRampMid), level / kRampMiddle);
    return blend(easel.colour(cRampMid), easel.colour(cRampHigh), (level - kRampMiddle) / (1 - kRampMiddle));
}

Gdiplus::Bitmap spectrogram(const Easel& easel, const engine::Imprint& imprint) {
    const int columns = std::min(imprint.frames, kMostColumns);
    Gdiplus::Bitmap image(columns, engine::kNumBands);
    for (int x = 0; x < columns; ++x) {
        // Rows count from the top, so filling upwards puts a frame's first band at the bottom.
        int y = engine::kNumBands;
        // The first column shows the first frame and the last column the last. With a single
        // column the division would be by zero, hence the need for two frames.
        for (const std::uint8_t cell : imprint.frame((imprint.frames - 1) * x / (columns - 1)))
            image.SetPixel(x, --y, rampColour(easel, cell));
    }
    return image;
}

} // namespace

void ImprintPicture::draw(Easel& easel, const Box& box, const engine::Imprint& imprint, unsigned serial) {
    // The test for a bitmap is needed too, because the first serial may equal the initial 0.
    if (!pixels || serial != builtFor) pixels = spectrogram(easel, imprint);
    builtFor = serial;
    easel.graphics.DrawImage(*pixels, rect(box));
}

} // namespace editor::painting
