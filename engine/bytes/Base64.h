#pragma once

#include "engine/bytes/Bytes.h"

#include <string>

namespace engine::pf {

inline constexpr std::string_view kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// A character's place in the alphabet, or -1.
int base64Digit(char c);

/// Without padding or line breaks.
std::string base64(ByteSpan bytes);

/// False, with out as it was, for any character outside the alphabet. Bits short of a last whole byte are dropped.
bool unbase64(std::string_view text, Bytes& out);

} // namespace engine::pf
