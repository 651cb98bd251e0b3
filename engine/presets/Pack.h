#pragma once

// A category pack: a whole category of the user's presets in one file, to hand to someone else.

#include "engine/presets/PresetFile.h"

namespace engine {

/// A reader refuses a pack with more.
inline constexpr std::size_t kMaxPackEntries = 2000;

/// One complete preset file.
using PackEntry = Bytes;

/// The meta's tags are not stored.
Bytes packFile(const std::vector<PackEntry>& entries, const PresetMeta& meta);

/// All or nothing: on failure entries and meta stay as they were. What is inside an entry is not looked at.
bool readPack(ByteSpan file, std::vector<PackEntry>& entries, PresetMeta& meta);

} // namespace engine
