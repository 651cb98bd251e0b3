// The shapes in which the host takes and gives things other than audio.
#pragma once

#include "engine/bytes/Bytes.h"
#include "engine/phrases/Chop.h"
#include "platform/MenuItem.h"
#include "plugin/HostLink.h"
#include "plugin/sdk/Stream.h"

namespace plugin {

/// A project holds a 32-bit length and then that many bytes of sound.
void writeState(IStream& stream, engine::ByteSpan sound);

/// As many of those bytes as the stream delivers; none when the length is missing or absurd.
engine::Bytes readState(IStream& stream);

/// The notes as a block for the host's piano roll.
engine::Bytes pianoRollBlock(std::span<const engine::ChopEvent> notes, int ticksPerQuarter);

/// The host's menu for a parameter. An entry's id is its number plus one.
std::vector<MenuItem> hostMenuFor(const HostLink& link, int param);

} // namespace plugin
