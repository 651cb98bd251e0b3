// The small pieces every line of the notation is made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace phrases {

using Words = std::vector<std::string_view>;

/// The pieces between separators, without empty ones.
Words wordsOf(std::string_view text, char separator = ' ');

/// The words of each bar, with the repeat signs `%` (the bar before) and `%3` (bar 3) written out.
std::vector<Words> readBars(std::string_view text, int bars);

int readNumber(std::string_view word, int lowest, int highest);

/// Removes `sign` from the front of the text if it is there.
bool take(std::string_view& text, char sign);

/// Removes a note letter and its octave marks from the front of the text and gives its degree.
int takeDegree(std::string_view& text);

std::string inQuotes(std::string_view text);

} // namespace phrases
