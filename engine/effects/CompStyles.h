#pragma once

#include "engine/params/Param.h"

#include <array>

namespace engine {

inline constexpr Param kFirstCompParam = Param::CompPush;
inline constexpr int kCompParamCount = index(Param::CompHighGain) - index(kFirstCompParam) + 1;

/// A ready-made setting of the whole compressor.
struct CompStyle {
    const char* name;
    std::array<float, kCompParamCount> values; ///< in real units, from kFirstCompParam on
};

extern const std::array<CompStyle, 6> kCompStyles;

} // namespace engine
