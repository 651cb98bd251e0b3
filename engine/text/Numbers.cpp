/*
 * Switches the calling thread to the "C" locale for as long as a guard lives, and formats strings
 * under such a guard.
 */
#include "engine/text/Numbers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

locale_t plainLocale() {
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    return plain;
}

} // namespace

PlainNumbers::PlainNumbers() : previous(uselocale(plainLocale())) {}

PlainNumbers::~PlainNumbers() {
    uselocale(previous);
}

std::string printed(const char* format, ...) {
    const PlainNumbers plain;
    std::va_list arguments;
    va_start(arguments, format);
    // This pass only measures. It uses up the arguments, so they are started again for the second.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    // A formatting error gives a negative length and so an empty string.
    std::string text(std::size_t(std::max(length, 0)), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace engine
