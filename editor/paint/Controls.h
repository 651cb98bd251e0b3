#pragma once

#include "editor/paint/Painter.h"

namespace editor::painting {

/// A laid-out control with its caption, veiled if it has no effect. An active one shows its value and is never veiled.
void control(Painter& p, const Ctl& ctl, bool active);

} // namespace editor::painting
