#pragma once

#include "platform/Services.h"

#include <cstdint>

namespace editor {

/// The clock spread over all 32 bits, so that presses a moment apart roll unrelated dice.
inline std::uint32_t clockSeed() {
    constexpr std::uint32_t kGoldenRatio = 0x9E3779B1;
    return static_cast<std::uint32_t>(platform::ticks()) * kGoldenRatio;
}

} // namespace editor
