/*
 * Cuts a line into bars and words and reads the numbers and notes inside them. The readers work on
 * views and consume text from the front, so what is left after one call is where the next begins.
 * Malformed input throws BadLine.
 */
#include "tools/pack-phrases/Words.h"

#include "engine/text/Text.h"
#include "tools/pack-phrases/Song.h"

#include <charconv>

namespace phrases {

Words wordsOf(std::string_view text, char separator) {
    Words words = engine::split(text, separator);
    std::erase(words, "");
    return words;
}

std::vector<Words> readBars(std::string_view text, int bars) {
    std::vector<Words> written;
    for (const std::string_view bar : wordsOf(text, '|')) {
        Words words = wordsOf(bar);
        if (words.size() == 1 && take(words[0], '%')) {
            const int before = static_cast<int>(written.size());
            if (before == 0) throw BadLine("the first bar has nothing to repeat");
            // Bars are stored already written out, so a repeat may name another repeat, but only
            // an earlier bar: in bar 4, "%3" is the last one allowed.
            const int source = words[0].empty() ? before : readNumber(words[0], 1, before);
            words = written[static_cast<std::size_t>(source - 1)];
        }
        written.push_back(std::move(words));
    }
    if (std::ssize(written) != bars)
        throw BadLine(std::to_string(written.size()) + " bars in a song of " + std::to_string(bars));
    return written;
}

int readNumber(std::string_view word, int lowest, int highest) {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be used up, so "3x" fails like an empty or overflowing one.
    if (error != std::errc{} || end != word.data() + word.size() || number < lowest || number > highest)
        throw BadLine(inQuotes(word) + " is not a number from " + std::to_string(lowest) + " to " +
                      std::to_string(highest));
    return number;
}

bool take(std::string_view& text, char sign) {
    if (!text.starts_with(sign)) return false;
    text.remove_prefix(1);
    return true;
}

int takeDegree(std::string_view& text) {
    constexpr std::string_view kLetters = "ABCDEFGabcdefg";
    const std::size_t letter = text.empty() ? std::string_view::npos : kLetters.find(text.front());
    if (letter == std::string_view::npos) throw BadLine("expected a note at " + inQuotes(text));
    text.remove_prefix(1);

    int degree = static_cast<int>(letter);
    // The letter's index is its degree, A being 0 and a being 7, so "a," equals "A". At most one
    // comma and then one apostrophe are taken; a further mark stays in the text, where the next
    // call refuses it as a note.
    if (take(text, ',')) degree -= kDegreesPerOctave;
    if (take(text, '\'')) degree += kDegreesPerOctave;
    return degree;
}

std::string inQuotes(std::string_view text) {
    return '"' + std::string(text) + '"';
}

} // namespace phrases
