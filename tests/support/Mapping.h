#pragma once

#include "controls/Controls.h"

namespace test {

/// The controller mapping belongs to the process. This takes back whatever a test may have chosen or taught.
inline void forgetMapping() {
    for (const int mode : {controls::state().mode.load(), controls::kAutomatic}) {
        controls::choose(mode);
        for (int knob = 0; knob < 12; ++knob) controls::number(knob, engine::kNoCC);
    }
    controls::button(controls::kPreviousButton, engine::kNoCC);
    controls::button(controls::kNextButton, engine::kNoCC);
    controls::state().learnTarget = controls::kNoTarget;
    controls::state().learnedCC = controls::state().unmappedCC = engine::kNoCC;
}

} // namespace test
