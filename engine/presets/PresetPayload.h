#pragma once

// The bytes inside a preset's text line, without the closing CRC. docs/formats.md has the layout.

#include "engine/bytes/Bytes.h"

#include <optional>

namespace engine {

class Instrument;

namespace pf {

/// Nothing when the Morph source is not a built-in.
std::optional<Bytes> writePayload(const Instrument& instrument);

/// Changes a fresh instrument into the payload's sound; after a failure it is of no use. Bytes left over are ignored.
bool readPayload(ByteSpan payload, Instrument& fresh);

} // namespace pf
} // namespace engine
