#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Encodes 32-bit code points without judging them.
std::string utf8(std::wstring_view text);

/// Decodes leniently: a stray byte stands for itself, and a cut sequence for the bits that came.
std::wstring wideText(std::string_view text);

/// True for well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view text);

} // namespace platform
