// The picture of the MIDI controller on the Controller page.
#pragma once

#include "editor/layout/Box.h"

#include <optional>

namespace engine {
struct ControllerLayout;
}

namespace editor {

/// The cell of a control. The knobs are counted first, then the second row.
Box hardwareCell(const engine::ControllerLayout& controller, int index);

/// The control of the current controller under a point.
std::optional<int> hardwareAt(Point at);

} // namespace editor
