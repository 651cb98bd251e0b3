#pragma once

#include <span>
#include <string>
#include <string_view>

/// The names people give their MIDI sources. The ALSA sequencer and JACK list a source under its program or card
/// ("client") and the port within it, with numbers on top; a person calls it by the device's own port name, or by the
/// client's name where the port adds nothing but numbering. These functions give that name, the one a controller is
/// recognised by.
namespace platform {

/// From a sequencer port as it is listed: "<client>:<port> <client number>:<port number>".
std::string alsaSourceName(std::string_view listed);

/// From a JACK port's full name, "<client>:<port>", and its aliases. A port that carries an ALSA device into JACK
/// takes the device's name from the bridge that made it: a2j's port name, PipeWire's, or the alias that JACK's own
/// ALSA drivers give their "system:midi_capture_<n>" ports.
std::string jackSourceName(std::string_view port, std::span<const std::string> aliases = {});

} // namespace platform
