#pragma once

#include <string>

namespace host {

class Host;

/// Shows the plugin's editor above the bar (play and stop, the tempo, the piano roll and the plugin's hints), and
/// returns when the window is closed or the program is told to end. `missing` names the devices that are not there,
/// for the bar to say so. The toolkit must be connected to a display.
void runWindow(Host& host, const std::string& missing = {});

} // namespace host
