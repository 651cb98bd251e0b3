#pragma once

namespace host {

class Host;

/// Shows the plugin's editor above play/stop, the tempo and the plugin's hints, and returns when the window is closed
/// or the program is told to end. The toolkit must be connected to a display.
void runWindow(Host& host);

} // namespace host
