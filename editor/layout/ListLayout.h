// Where the lists, tags and cells of the browser and of the phrase view lie.
#pragma once

#include "editor/layout/Box.h"

namespace editor {

/// A list that shows a fixed number of lines, with a scroll bar down its right edge.
struct ListLayout {
    Box box;
    int lines;

    /// Counted from the first one shown.
    constexpr Box line(int number) const {
        const float height = box.h / static_cast<float>(lines);
        return {box.x, box.y + height * static_cast<float>(number), box.w - 8, height};
    }
    constexpr Box scrollBar() const { return {box.right() - 6, box.y, 6, box.h}; }
};

inline constexpr ListLayout kPresetList{{634, 166, 454, 308}, 14};

constexpr Box roleTagBox(int role) {
    return {32, 166 + 22 * static_cast<float>(role), 150, 20};
}

/// Two columns of eight.
constexpr Box styleTagBox(int style) {
    return {style < 8 ? 196.0f : 324.0f, 166 + 22 * static_cast<float>(style % 8), 124, 20};
}

constexpr Box likeTagBox(int like) {
    return {460, 166 + 22 * static_cast<float>(like), 160, 20};
}

inline constexpr ListLayout kPhraseList{{32, 180, 488, 273}, 13};
inline constexpr Box kPhrasePictureBox{540, 188, 552, 98};

/// Key, scale, octave, speed, swing, feel, hold.
constexpr Box phraseSettingBox(int setting) {
    return {540 + 79 * static_cast<float>(setting), 316, 75, 24};
}

/// The columns are how often, how long, where and amount.
constexpr Box flairCellBox(int part, int column) {
    return {642 + 112 * static_cast<float>(column), 400 + 24 * static_cast<float>(part), 106, 22};
}

} // namespace editor
