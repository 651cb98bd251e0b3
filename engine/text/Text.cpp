/*
 * Byte-wise helpers for text; apart from `lowerAscii`, they return views into the caller's text,
 * which must outlive them.
 */
#include "engine/text/Text.h"

namespace engine {

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

std::string_view trimmed(std::string_view text, std::string_view characters) {
    const std::size_t first = text.find_first_not_of(characters);
    // Nothing but trimmed characters: `substr` would throw on this position.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end = 0; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    // The rest is a piece too, so "a,,b" gives three pieces and an empty text gives one empty
    // piece.
    pieces.push_back(text);
    return pieces;
}

std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // `end` is the first byte dropped; while it continues a character, the cut would split that
    // character.
    std::size_t end = maxBytes;
    while (end > 0 && continues(text[end])) --end;
    return text.substr(0, end);
}

} // namespace engine
