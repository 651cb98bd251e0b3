#pragma once

#include "platform/native/View.h"

#include <stop_token>

namespace platform::native {

/// Shows a menu with its top left corner at a point of the view and runs the event loop until it closes. Answers the
/// picked id, or 0. A request to `cancel` closes it at once; `view` is not used after the menu has opened.
int runMenu(const View& view, const std::stop_token& cancel, const std::vector<MenuItem>& items, int x, int y);

} // namespace platform::native
