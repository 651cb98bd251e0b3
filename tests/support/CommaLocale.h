#pragma once

#include "tests/support/Scratch.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

namespace test {

/// While one lives the process writes a half as "0,5", as it would inside a German host.
class CommaLocale {
public:
    CommaLocale() {
        run("localedef -i de_DE -f ISO-8859-1 " + folder / "de_DE");
        setenv("LOCPATH", folder.path().c_str(), 1);
        const bool set = std::setlocale(LC_NUMERIC, "de_DE") != nullptr;
        unsetenv("LOCPATH");
        if (!set) throw std::runtime_error("cannot make a comma locale");
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }

private:
    ScratchFolder folder;
};

} // namespace test
