#pragma once

#include <stdexcept>

namespace host {

/// Something the program cannot go on from. The text is the one line the user gets to read.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace host
