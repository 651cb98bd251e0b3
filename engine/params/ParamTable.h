#pragma once

#include "data/params/Params.h"

namespace engine {

constexpr bool isChoice(Param p) {
    return kParams[p].kind == ParamKind::Choice;
}

/// The linear parameters whose values are whole numbers.
constexpr bool isCount(Param p) {
    return p == Param::SequencerLength || p == Param::Osc1Voices || p == Param::Osc2Voices || p == Param::Osc3Voices ||
           p == Param::ArpOctaves || p == Param::ArpRepeat;
}

} // namespace engine
