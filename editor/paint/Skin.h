// The editor's colours. Painters ask for a role, and the chosen skin says what colour that is.
#pragma once

#include "editor/Preferences.h"
#include "platform/GdiplusTypes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace editor {

enum ColourRole : std::uint8_t {
    cText,
    cTextDim,
    cTextOff,
    cAccent,
    cOnAccent, ///< text and marks on an accent fill
    cCanvasTop,
    cCanvasBottom,
    cBandTop, ///< the header band; the keyboard strip has its colours upside down
    cBandBottom,
    cEdge,
    cSwooshStart,
    cSwooshEnd,
    cPlateFill,
    cPlateBorder,
    cVeil, ///< the page plate; thinned, it lies over whatever has no effect
    cDisplay,
    cDisplayAlt,
    cGrid,
    cBorder,
    cButton,
    cButtonHot,
    cTrack,
    cBodyHot, ///< knobs and thumbs shade from this, or from cBody, to cBodyEnd
    cBody,
    cBodyEnd,
    cCapTop,
    cCapBottom,
    cPointer,
    cMeter,
    cRampLow, ///< the three levels of the Morph picture
    cRampMid,
    cRampHigh,
    cWordmark,
};

inline constexpr std::size_t kColourRoles = cWordmark + 1;

struct Skin {
    const wchar_t* name = L"";
    std::array<Gdiplus::Color, kColourRoles> colour{};
};

extern const std::array<Skin, preferences::kNumSkins> kSkins;

inline const Skin& chosenSkin() {
    return kSkins[static_cast<std::size_t>(preferences::skin())];
}

/// What to paint with: a role, a role at an alpha of its own, or a colour that is the same in every skin.
class Tint {
public:
    constexpr Tint(ColourRole colourRole) : role(colourRole) {}
    constexpr Tint(ColourRole colourRole, std::uint8_t ownAlpha) : role(colourRole), alpha(ownAlpha) {}

    /// From 0xAARRGGBB.
    static constexpr Tint fixed(std::uint32_t argb) { return Tint(Gdiplus::Color::fromArgb(argb)); }

    constexpr Gdiplus::Color in(const Skin& skin) const {
        const Gdiplus::Color base = role ? skin.colour[*role] : colour;
        return base.withAlpha(alpha.value_or(base.alpha));
    }

private:
    constexpr explicit Tint(Gdiplus::Color fixedColour) : colour(fixedColour) {}

    std::optional<ColourRole> role;
    std::optional<std::uint8_t> alpha;
    Gdiplus::Color colour;
};

/// The house orange, for the washes and lines that stay the same in every skin.
constexpr Tint orange(std::uint8_t alpha) {
    return Tint::fixed(std::uint32_t{alpha} << 24 | 0xF57E20U);
}

} // namespace editor
