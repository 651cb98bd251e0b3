#pragma once

// Outside the render path a parameter travels normalised to 0..1. These turn that into the row's unit and back;
// each clamps its argument first.

#include "engine/params/Param.h"

namespace engine {

float toReal(Param p, float normalised);
float toNorm(Param p, float real);
float defaultNorm(Param p);

/// The option that a choice parameter's normalised value selects.
template <class Option> Option toOption(Param p, float normalised) {
    return static_cast<Option>(static_cast<int>(toReal(p, normalised)));
}

/// The normalised value that selects an option.
template <class Option> float optionNorm(Param p, Option option) {
    return toNorm(p, static_cast<float>(static_cast<int>(option)));
}

} // namespace engine
