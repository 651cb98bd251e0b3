// The sound generator's settings and its one job at a time.
//
// A job listens to test notes, which takes too long for the editor's thread. It gets a thread, a copy of the sound and
// an instrument of its own, and shares nothing with the editor but the bytes it hands back.
#pragma once

#include "editor/Context.h"
#include "engine/generator/Generator.h"

#include <memory>

namespace editor {

class GeneratorJobs {
public:
    explicit GeneratorJobs(Context context);
    /// Waits for a job that is still working, and drops its sound.
    ~GeneratorJobs();

    engine::Category kind() const { return role; }
    engine::Character character() const { return aim; }
    bool played() const { return forOwnNotes; }
    /// The button whose job is running.
    std::optional<Button> busyButton() const;

    void chooseKind(const Box& under);
    void chooseCharacter(const Box& under);
    void togglePlayed() { forOwnNotes = !forOwnNotes; }
    /// Points New sound at the kind of sound that the user has just chosen.
    void follow(engine::Category kind, bool played);

    /// Starts the job of New sound, Vary, Polish or one of the Turn it into buttons, unless one is under way.
    void make(Button button);
    /// Loads a finished job's sound as one undo step; true when there was one.
    bool made();

private:
    struct Making;

    Context context;
    engine::Category role = engine::Category::Synth;
    engine::Character aim = engine::Character::Any;
    bool forOwnNotes = true; ///< else New sound plays a sequence
    std::uint32_t jobsStarted = 0;
    std::unique_ptr<Making> making;
};

} // namespace editor
