/*
 * Computes the cells of the pictured controller and finds the one under a point. hardwareAt() goes
 * through hardwareCell(), so hits follow the same places as the cells.
 */
#include "editor/layout/HardwareGrid.h"

#include "controls/Controls.h"
#include "editor/layout/Layout.h"

namespace editor {
namespace {

/// One of `count` cells side by side, centred on the plate.
Box centredCell(int column, int count, float y, float height) {
    constexpr Box kRoom = Layout::plate.grown(-18);
    constexpr float kWidestCell = 118;
    const auto cells = static_cast<float>(count);
    // Cells share the room equally up to 118 units each; what is left over is split between both
    // sides.
    const float width = std::min(kRoom.w / cells, kWidestCell);
    return {kRoom.x + static_cast<float>(column) * width + (kRoom.w - cells * width) / 2, y, width, height};
}

} // namespace

Box hardwareCell(const engine::ControllerLayout& controller, int index) {
    const auto knobs = static_cast<int>(controller.knobs.size());
    // At least one column, as the count is divided by below.
    const int columns = std::max(controller.columns, 1);
    // Rounded up: 10 knobs in 8 columns make 2 rows.
    const int rows = (knobs + columns - 1) / columns;
    const float rowHeight = rows < 3 ? 76 : 58;
    const auto rowTop = [&](int row) { return Layout::plate.y + 56 + static_cast<float>(row) * rowHeight; };

    if (index < knobs) return centredCell(index % columns, columns, rowTop(index / columns), rowHeight);
    return centredCell(index - knobs, static_cast<int>(controller.second.size()), rowTop(rows) + 8, 112);
}

std::optional<int> hardwareAt(Point at) {
    // Loaded once, so that the count and the cells come from the same layout.
    const engine::ControllerLayout* controller = controls::state().layout.load();
    if (!controller) return {};
    const auto count = static_cast<int>(controller->knobs.size() + controller->second.size());
    for (int index = 0; index < count; ++index)
        if (hardwareCell(*controller, index).contains(at)) return index;
    return {};
}

} // namespace editor
