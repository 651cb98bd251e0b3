#pragma once

#include <clocale>
#include <string>

namespace engine {

/// While one lives, this thread prints and reads numbers with a decimal point, whatever locale the host has set.
class PlainNumbers {
public:
    PlainNumbers();
    ~PlainNumbers();
    PlainNumbers(const PlainNumbers&) = delete;
    PlainNumbers& operator=(const PlainNumbers&) = delete;

private:
    locale_t previous;
};

/// printf into a string, with a decimal point in every locale.
[[gnu::format(printf, 1, 2)]] std::string printed(const char* format, ...);

} // namespace engine
