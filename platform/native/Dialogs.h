#pragma once

#include "platform/native/View.h"

#include <stop_token>

/// Each of these runs the event loop until its dialog closes. A request to `cancel` closes it at once, as if the user
/// had; `view` is not used after the dialog has opened.
namespace platform::native {

/// The chosen file, or empty. It starts in `folder`. Extensions come without their dot and match in either case.
std::string runOpenPanel(const View& view, const std::stop_token& cancel, const std::string& folder,
                         const std::vector<std::string>& extensions);

/// The chosen path, or empty. It adds the extension where it is missing, and then asks before replacing a file.
std::string runSavePanel(const View& view, const std::stop_token& cancel, const std::string& folder,
                         const std::string& name, const std::string& extension);

void runAlert(const View& view, const std::stop_token& cancel, const std::string& heading, const std::string& text);

} // namespace platform::native
