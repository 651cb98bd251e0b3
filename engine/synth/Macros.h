#pragma once

#include "engine/params/Options.h"
#include "engine/params/Param.h"

#include <cmath>

namespace engine {

/// The eight Shape macros, each -1..1. They bend whole groups of parameters on the way to the voices and leave
/// the user's settings as they are, so a macro turned back to its centre restores the sound exactly.
struct Macros {
    float tone = 0;
    float weight = 0;
    float attack = 0;
    float length = 0;
    float width = 0;
    float motion = 0;
    float grit = 0;
    float space = 0;

    /// From a function that gives a parameter's normalised value.
    template <class Source> static Macros read(Source normalised) {
        const auto macro = [&](Param param) {
            constexpr float kDeadZone = 0.004f;
            const float amount = 2 * normalised(param) - 1;
            return std::abs(amount) < kDeadZone ? 0 : amount;
        };
        return {macro(Param::ShapeTone),   macro(Param::ShapeWeight), macro(Param::ShapeAttack),
                macro(Param::ShapeLength), macro(Param::ShapeWidth),  macro(Param::ShapeMotion),
                macro(Param::ShapeGrit),   macro(Param::ShapeSpace)};
    }

    [[nodiscard]] bool active() const { return *this != Macros{}; }
    bool operator==(const Macros&) const = default;
};

/// A parameter's normalised value `t` as the macros bend it. The filter type decides what Tone does to the cutoff.
float shapeKnob(Param param, float t, const Macros& macros, FilterType filterType);

} // namespace engine
