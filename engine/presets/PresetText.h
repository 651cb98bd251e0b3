#pragma once

// A sound as one line of text, short enough to paste into a chat: the prefix, then in Base64 what differs from a new
// sound, closed by a CRC. Factory waves and built-in recordings go by number.

#include "engine/bytes/Bytes.h"

#include <string>

namespace engine {

class Instrument;

inline constexpr std::string_view kPresetTextPrefix = "Veltrinox:";

/// Empty when the Morph source is the user's own recording, which is far too big for a line.
std::string presetText(const Instrument& instrument);

/// Finds the line in pasted text, however a chat has wrapped or quoted it, and turns it into a sound's bytes.
/// On failure out stays as it was.
bool fromPresetText(std::string_view text, Bytes& out);

namespace pf {

/// The same for exactly the Base64 of one line.
bool decodeText(std::string_view base64, Bytes& out);

} // namespace pf
} // namespace engine
