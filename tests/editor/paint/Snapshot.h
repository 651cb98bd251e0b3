#pragma once

#include "editor/paint/Skin.h"
#include "platform/Gdiplus.h"
#include "tests/support/EditorScenes.h"
#include "tests/support/SynthRig.h"

#include <cmath>

namespace test {

/// A painted frame, read in design units and colour roles.
class Snapshot {
public:
    explicit Snapshot(OpenEditor& editor) : picture(editor.frame()) {}

    Gdiplus::Color at(editor::Point point) const {
        return picture.GetPixel(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
    }
    bool shows(editor::ColourRole role, editor::Point point) const { return at(point) == skin.colour[role]; }

    /// The middles of the pixels in a box that have exactly the role's colour.
    std::vector<editor::Point> all(editor::ColourRole role, const editor::Box& box) const {
        std::vector<editor::Point> found;
        for (long row = std::lround(box.y * scale); row < std::lround(box.bottom() * scale); ++row)
            for (long column = std::lround(box.x * scale); column < std::lround(box.right() * scale); ++column) {
                const editor::Point middle{(static_cast<float>(column) + 0.5f) / scale,
                                           (static_cast<float>(row) + 0.5f) / scale};
                if (shows(role, middle)) found.push_back(middle);
            }
        return found;
    }

    /// The smallest box around them; an empty one when there are none.
    editor::Box extent(editor::ColourRole role, const editor::Box& box) const {
        std::optional<editor::Box> bounds;
        for (const editor::Point point : all(role, box)) {
            const editor::Box pixel = editor::Box{point.x, point.y, 0, 0}.grown(0.5f / scale);
            bounds = bounds.value_or(pixel).united(pixel);
        }
        return bounds.value_or(editor::Box{});
    }

    Gdiplus::Bitmap picture;

private:
    float scale = editor::preferences::scale();
    const editor::Skin& skin = editor::chosenSkin();
};

/// An editor at 200 %, where even thin lines have pixels of their pure colour.
struct PaintTest : EditorTest {
    PaintTest() { dress(*this, 0, 200); }

    /// Sets the knobs as automation would, and paints.
    Snapshot look(const Knobs& knobs = {}) {
        for (const Knob& knob : knobs) host.automate(knob.param, knob.real);
        return Snapshot(*this);
    }
};

} // namespace test
