/*
 * Converts between UTF-8 and wide strings that hold one code point per element. Neither direction
 * reports errors; `validUtf8` finds them by decoding, encoding again and comparing the result with
 * the input.
 */
#include "platform/WideText.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr uint32_t kContinuation = 0x80;
constexpr uint32_t kPayloadMask = 0x3F;
constexpr int kPayloadBits = 6;

bool isContinuation(char byte) {
    // The top two bits must be 10, which is the range 0x80 to 0xBF.
    return (static_cast<uint8_t>(byte) & ~kPayloadMask) == kContinuation;
}

bool isCharacter(wchar_t point) {
    return point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
}

} // namespace

std::string utf8(std::wstring_view text) {
    constexpr uint32_t kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t character : text) {
        const auto point = std::char_traits<wchar_t>::to_int_type(character);
        int following = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
        // The lead byte takes the topmost bits, and each following byte six more. U+20AC has two
        // following bytes: 0xE0 | 0x2 gives E2, then come 82 and AC.
        bytes += static_cast<char>(kLead[following] | point >> (following * kPayloadBits));
        while (following-- > 0)
            bytes += static_cast<char>(kContinuation | (point >> (following * kPayloadBits) & kPayloadMask));
    }
    return bytes;
}

std::wstring wideText(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        uint32_t point = static_cast<uint8_t>(text[at++]);
        // Below 0xC0 lie ASCII and stray continuation bytes; both pass through as they are.
        int following = point < 0xC0 ? 0 : point < 0xE0 ? 1 : point < 0xF0 ? 2 : 3;
        // Strips the length marker: the mask is 0x1F, 0x0F or 0x07 for one, two or three following
        // bytes.
        if (following > 0) point &= kPayloadMask >> following;
        // Stops before a byte that continues nothing, which then starts the next character.
        for (; following > 0 && at < text.size() && isContinuation(text[at]); --following)
            point = point << kPayloadBits | (static_cast<uint8_t>(text[at++]) & kPayloadMask);
        wide += static_cast<wchar_t>(point);
    }
    return wide;
}

bool validUtf8(std::string_view text) {
    // Stray bytes, cut sequences and overlong forms all encode back to something else.
    const std::wstring wide = wideText(text);
    // Both tests are needed. The bytes C0 80 decode to 0 and encode as a single 00, so the
    // comparison fails; a surrogate such as ED A0 80 survives the round trip and is caught only by
    // `isCharacter`.
    return std::ranges::all_of(wide, isCharacter) && utf8(wide) == text;
}

} // namespace platform
