#pragma once

#include <span>

namespace engine {

/// How a normalised value 0..1 maps to a real one.
enum class ParamKind {
    Percent,      ///< 0..1, shown times 100
    Bipolar,      ///< -1..1, shown times 100 with a sign
    Logarithmic,  ///< equal ratios for equal distances
    Square,       ///< fine near the minimum, which may be 0
    Linear,       ///< in the row's unit
    Choice,       ///< an option's number
    EnvelopeTime, ///< 0..60000 ms on an exponential curve
};

struct ParamRow {
    const char* name;
    const char* shortName; ///< the knob's label
    ParamKind kind;
    float minimum; ///< this and the next two in real units
    float maximum;
    float initial;
    const char* unit;
    std::span<const char* const> options{}; ///< of a choice
};

} // namespace engine
