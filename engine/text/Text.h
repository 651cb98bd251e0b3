#pragma once

// Small operations on UTF-8 text. Only ASCII letters have a case here; every other byte stands for itself.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string lowerAscii(std::string_view text);

/// The text without any of the given characters at its start and end.
std::string_view trimmed(std::string_view text, std::string_view characters = " ");

/// The pieces between separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

/// The longest start of the text that fits into maxBytes and does not end inside a character.
std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes);

} // namespace engine
