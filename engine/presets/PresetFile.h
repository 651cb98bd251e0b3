#pragma once

// A preset file is a sound's bytes followed by a trailer of texts. The trailer is found from the end, so bytes without
// one are simply a sound.

#include "engine/bytes/ByteReader.h"

#include <string>

namespace engine {

inline constexpr std::size_t kPresetNameBytes = 31;
inline constexpr std::size_t kCategoryNameBytes = 40;

struct PresetMeta {
    std::string category;  ///< that the preset was saved into or shared from
    std::string reserved1; ///< written empty, but carried over from a file that has them
    std::string reserved2;
    std::string tags; ///< as tagsText writes them

    bool operator==(const PresetMeta&) const = default;
};

Bytes presetFile(ByteSpan sound, const PresetMeta& meta);

/// Answers the length of the sound at the front of the file. Without a valid trailer that is all of it, and meta is
/// empty.
std::size_t splitPreset(ByteSpan file, PresetMeta& meta);

/// Makes a typed name safe as a file or folder name of at most maxBytes. The result may be empty.
std::string cleanName(std::string_view name, std::size_t maxBytes);

namespace pf {

void put32(Bytes& bytes, std::uint32_t value);

/// A text field: a 16-bit length, then at most 4000 bytes.
void putText(Bytes& bytes, std::string_view text);
bool getText(ByteReader& in, std::string& text);

/// The first three texts, which a pack has too.
void putCategoryTexts(Bytes& bytes, const PresetMeta& meta);
bool getCategoryTexts(ByteReader& in, PresetMeta& meta);

} // namespace pf
} // namespace engine
