#pragma once

namespace host {

class Host;

/// Plays the plugin from its editor and from MIDI until the window is closed. Throws Failure when there is no display.
void playLive(Host& host);

} // namespace host
