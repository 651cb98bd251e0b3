/*
 * Joins a sound and its texts into one preset file, and takes them apart again. The trailer ends
 * in the length of the texts and a magic, so splitPreset starts from the last eight bytes and
 * works back to where the sound ends. Whatever does not fit that shape is treated as sound alone.
 */
#include "engine/presets/PresetFile.h"

#include "engine/bytes/ByteWriter.h"
#include "engine/text/Text.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kTrailerMagic = "VXMT";
constexpr std::size_t kTailBytes = 8; ///< the length of the texts, and the magic
constexpr std::size_t kLongestText = 4000;

// The cast matters where char is signed: bytes of UTF-8 characters would be negative there and
// count as control characters.
bool isUnsafeInFileName(char c) {
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

} // namespace

void pf::put32(Bytes& bytes, std::uint32_t value) {
    ByteWriter(bytes).put<std::uint32_t>(value);
}

void pf::putText(Bytes& bytes, std::string_view text) {
    // The cut also keeps the length within its 16 bits.
    text = text.substr(0, kLongestText);
    ByteWriter out(bytes);
    out.put<std::uint16_t>(text.size());
    out.putChars(text);
}

bool pf::getText(ByteReader& in, std::string& text) {
    std::uint16_t length = 0;
    if (!in.get(length)) return false;
    const auto bytes = in.take(length);
    if (bytes) text = asText(*bytes);
    return bytes.has_value();
}

void pf::putCategoryTexts(Bytes& bytes, const PresetMeta& meta) {
    for (const std::string* text : {&meta.category, &meta.reserved1, &meta.reserved2}) putText(bytes, *text);
}

bool pf::getCategoryTexts(ByteReader& in, PresetMeta& meta) {
    return getText(in, meta.category) && getText(in, meta.reserved1) && getText(in, meta.reserved2);
}

Bytes presetFile(ByteSpan sound, const PresetMeta& meta) {
    Bytes file(sound.begin(), sound.end());
    pf::putCategoryTexts(file, meta);
    pf::putText(file, meta.tags);
    // The size is taken before these four bytes are added, so it covers the texts alone. A sound
    // of 100 bytes with four empty texts stores 8 and makes a file of 116; splitPreset gets 116 -
    // 8 - 8 = 100 back.
    pf::put32(file, file.size() - sound.size());
    ByteWriter(file).putChars(kTrailerMagic);
    return file;
}

std::size_t splitPreset(ByteSpan file, PresetMeta& meta) {
    meta = {};
    if (file.size() < kTailBytes) return file.size();
    const ByteSpan body = file.first(file.size() - kTailBytes);
    ByteReader tail(file.last(kTailBytes));
    std::uint32_t textBytes = 0;
    if (!tail.get(textBytes) || !tail.expect(kTrailerMagic) || textBytes > body.size()) return file.size();

    ByteReader texts(body.last(textBytes));
    // Texts are gathered here first, so a trailer that breaks off halfway leaves meta empty.
    PresetMeta found;
    if (!pf::getCategoryTexts(texts, found)) return file.size();
    pf::getText(texts, found.tags); // a file may have no tags
    meta = std::move(found);
    return body.size() - textBytes;
}

std::string cleanName(std::string_view name, std::size_t maxBytes) {
    std::string safe(name);
    std::ranges::replace_if(safe, isUnsafeInFileName, ' ');
    // The second trim is there because the cut can leave a space at the end.
    return std::string(trimmed(cutAtCharacter(trimmed(safe, ". "), maxBytes)));
}

} // namespace engine
