#pragma once

#include "engine/morph/Bodies.h"

namespace bodies {

/// What is settled about a built-in before its recipe is cooked: its length, its size and its noise measures.
struct Row {
    engine::BuiltIn id;
    int storedFrames;
    int modes;
    float attackLevel;
    float lateLevel;
    float residualPeak;
    float residualDecay;
    float refPitch;
};

extern const std::array<Row, engine::kNumBuiltIns> kRows;

} // namespace bodies
