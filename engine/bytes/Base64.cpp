/*
 * Converts by passing bits through an integer, entering in eights and leaving in sixes, or the
 * reverse. Bits already used stay above the held ones until they shift out; the mask or the cast
 * drops them.
 */
#include "engine/bytes/Base64.h"

#include <array>

namespace engine::pf {
namespace {

constexpr auto kDigits = [] {
    std::array<int, 256> digits{};
    digits.fill(-1);
    for (std::size_t i = 0; i < kB64.size(); ++i) digits[static_cast<unsigned char>(kB64[i])] = int(i);
    return digits;
}();

} // namespace

int base64Digit(char c) {
    return kDigits[static_cast<unsigned char>(c)];
}

std::string base64(ByteSpan bytes) {
    std::string text;
    unsigned bits = 0;
    int held = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (held += 8; held >= 6; held -= 6) text += kB64[bits >> (held - 6) & 63];
    }
    // Fills the last digit with zero bits: a lone byte 0xFF becomes "/w".
    if (held > 0) text += kB64[bits << (6 - held) & 63];
    return text;
}

bool unbase64(std::string_view text, Bytes& out) {
    Bytes bytes;
    unsigned bits = 0;
    int held = 0;
    for (const char c : text) {
        const int digit = base64Digit(c);
        // Padding and line breaks fail here too.
        if (digit < 0) return false;
        bits = bits << 6 | unsigned(digit);
        for (held += 6; held >= 8; held -= 8) bytes.push_back(std::uint8_t(bits >> (held - 8)));
    }
    out = std::move(bytes);
    return true;
}

} // namespace engine::pf
