#pragma once

// Parameter values as the user reads and types them. Neither direction depends on the host's locale.

#include "engine/params/Param.h"

#include <cstddef>
#include <string>

namespace engine {

/// Writes the text of a normalised value, cut to size bytes with its terminator, and answers its full length.
/// Allocates nothing.
int formatValue(Param p, float normalised, char* out, std::size_t size);

/// The same text as a string.
std::string valueText(Param p, float normalised);

/// Reads typed text ("2k", "1,5 s", "legato") as a normalised value. When it cannot, out stays as it was.
bool parseValue(Param p, const char* text, float& out);

} // namespace engine
