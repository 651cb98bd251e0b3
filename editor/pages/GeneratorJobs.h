// The sound generator's settings and its one job at a time.
#pragma once

#include "editor/Context.h"

namespace editor {

class GeneratorJobs {
public:
    explicit GeneratorJobs(Context /*context*/) {}

    void chooseKind(const Box& /*under*/) {}
    void chooseCharacter(const Box& /*under*/) {}
    void togglePlayed() {}

    /// Starts the job of New sound, Vary, Polish or one of the Turn it into buttons.
    void make(Button /*button*/) {}
    /// Loads a finished job's sound; true when there was one.
    bool made() { return false; }
};

} // namespace editor
