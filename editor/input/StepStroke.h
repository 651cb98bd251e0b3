// Painting the sequencer's steps. A stroke stays in the row it began in, however far the pointer strays.
#pragma once

#include "editor/Context.h"

namespace editor {

class StepStroke {
public:
    explicit StepStroke(Context base) : context(base) {}

    bool active() const { return drawing; }

    /// Switches the sequencer on, so that what is painted is heard.
    void start(Point at);
    void stepPaint(Point at);
    void end();

    /// Every step back to the note that is played, also those beyond the pattern's end.
    void clearSteps();

private:
    enum class Row : std::uint8_t { Pitch, Level, On, Slide };

    static Row rowAt(float y);

    Context context;
    bool drawing = false;
    SnapshotId undoStep = SnapshotId::None;
    Row row = Row::Pitch;
    bool paintValue = false; ///< a stroke through the switches gives them all the opposite of the first
};

} // namespace editor
