/*
 * Places the strip's keys and finds the key under a point by testing those same boxes, so drawing
 * and hitting agree.
 */
#include "editor/layout/StripLayout.h"

#include <array>

namespace editor {

Box keyBox(int key, bool standalone) {
    // A black key's slot is that of the white key below it.
    constexpr std::array kWhiteSlot{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    constexpr float kWhiteKeys = 29, kTop = 684;

    const Box area = keysArea(standalone);
    const float width = area.w / kWhiteKeys;
    // Seven white slots make an octave: key 13 shares slot 7 with key 12, and key 48 takes slot
    // 28, the last of 29.
    const int slot = 7 * (key / 12) + kWhiteSlot[static_cast<std::size_t>(key % 12)];
    const float x = area.x + static_cast<float>(slot) * width;
    if (isBlackKey(key)) return {x + 0.69f * width, kTop, 0.62f * width, 50.4f};
    return {x, kTop, width, 84};
}

std::optional<int> keyAt(Point at, bool standalone) {
    for (const bool black : {true, false})
        for (int key = 0; key < kStripKeys; ++key)
            if (isBlackKey(key) == black && keyBox(key, standalone).contains(at)) return key;
    return {};
}

} // namespace editor
