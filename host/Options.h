#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

constexpr double kSlowestTempo = 10;
constexpr double kFastestTempo = 999;

struct Options {
    std::string project; ///< empty for none
    double tempo = 120;
    int program = 0;

    std::string render; ///< empty to play live
    std::vector<int> notes = {48, 60, 64, 67};
    double seconds = 4;
};

/// Answers nothing after it has printed the help. Throws Failure for a bad command line.
std::optional<Options> parseOptions(int argc, const char* const* argv);

} // namespace host
