/*
 * Keeps each pixel's colour multiplied by its alpha and converts on the way in and out, so callers
 * deal in plain colours.
 */
#include "platform/Files.h"
#include "platform/GdiplusTypes.h"
#include "platform/native/Canvas.h"

#include <algorithm>

namespace Gdiplus {
namespace {

constexpr unsigned kOpaque = 255;

Color scaled(Color color, unsigned numerator, unsigned denominator) {
    // Adding half the denominator rounds to nearest. A channel of 200 at alpha 128 is stored as
    // 100 and reads back as 199.
    const auto scale = [&](uint8_t channel) { return uint8_t((channel * numerator + denominator / 2) / denominator); };
    return {color.alpha, scale(color.red), scale(color.green), scale(color.blue)};
}

} // namespace

Bitmap::Bitmap(int width, int height)
    : columns(std::max(width, 0)), rows(std::max(height, 0)), store(size_t(columns) * size_t(rows)) {}

Color Bitmap::GetPixel(int x, int y) const {
    if (!contains(x, y)) return {};
    const Color stored = Color::fromArgb(store[indexOf(x, y)]);
    // Nothing of the colour survives an alpha of 0, which would also be a division by zero.
    return stored.alpha == 0 ? Color{} : scaled(stored, kOpaque, stored.alpha);
}

void Bitmap::SetPixel(int x, int y, Color color) {
    if (contains(x, y)) store[indexOf(x, y)] = scaled(color, color.alpha, kOpaque).argb();
}

bool Bitmap::Save(const std::string& path) const {
    const std::vector<uint8_t> png = platform::native::encodePng(*this);
    return !png.empty() && platform::writeFile(path, png);
}

} // namespace Gdiplus
