#pragma once

#include "tools/make-bodies/Rows.h"

#include <vector>

namespace bodies {

/// A built-in before it is packed.
struct Cooked {
    engine::BodyModel body;
    std::vector<std::uint8_t> cells; ///< of the stored frames only
};

/// Makes a row from its recipe, the same every time. Throws when the recipe is missing or does not fit the row.
Cooked cook(const Row& row);

} // namespace bodies
