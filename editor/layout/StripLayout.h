// The keyboard strip under the pages: two wheels, four octaves of keys and, in a stand-alone host, the tempo.
#pragma once

#include "editor/layout/Box.h"

#include <optional>

namespace editor {

inline constexpr int kStripKeys = 49;

inline constexpr Box kPitchWheelBox{18, 684, 26, 72};
inline constexpr Box kModWheelBox{52, 684, 26, 72};
inline constexpr Box kTempoBox{1028, 700, 76, 30};
/// The tempo field with the caption above it.
inline constexpr Box kTempoArea{1028, 680, 76, 50};

/// The keys with the bar above them that shows the computer keyboard's range. They make room for the tempo field.
constexpr Box keysArea(bool standalone) {
    return {170, 676, standalone ? 846.0f : 934.0f, 92};
}

/// Keys are counted from the strip's lowest C.
constexpr bool isBlackKey(int key) {
    constexpr unsigned kBlackSemitones = 0b0101'0100'1010;
    return (kBlackSemitones >> (key % 12) & 1U) != 0;
}

Box keyBox(int key, bool standalone);

/// A black key wins over the white keys under it.
std::optional<int> keyAt(Point at, bool standalone);

} // namespace editor
