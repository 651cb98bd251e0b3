// The sound generator's settings and its one job at a time.
#pragma once

#include "editor/Context.h"
#include "engine/generator/Generator.h"

namespace editor {

class GeneratorJobs {
public:
    explicit GeneratorJobs(Context /*context*/) {}

    engine::Category kind() const { return engine::Category::Synth; }
    engine::Character character() const { return engine::Character::Any; }
    bool played() const { return true; }
    /// The button whose job is running.
    std::optional<Button> busyButton() const { return {}; }

    void chooseKind(const Box& /*under*/) {}
    void chooseCharacter(const Box& /*under*/) {}
    void togglePlayed() {}

    /// Starts the job of New sound, Vary, Polish or one of the Turn it into buttons.
    void make(Button /*button*/) {}
    /// Loads a finished job's sound; true when there was one.
    bool made() { return false; }
};

} // namespace editor
