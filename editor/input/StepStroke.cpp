/*
 * Turns places on the step grid into changes of the instrument's steps. start() fixes the row and
 * the value to paint, then paints the first column; each further stepPaint() rewrites one step at
 * once. start() has to come first, since stepPaint() relies on both. end() tells the host and
 * drops the undo step if nothing changed.
 */
#include "editor/input/StepStroke.h"

#include "editor/layout/Layout.h"
#include "engine/sound/Instrument.h"

#include <cmath>

namespace editor {
namespace {

constexpr Box kGrid = Layout::stepArea;

// Down from the grid's top.
constexpr float kPitchHeight = 160;
constexpr float kLevelTop = 164;
constexpr float kLevelHeight = 36;
constexpr float kOnTop = 204;
constexpr float kSlideTop = 226;

constexpr float kLowestLevel = 0.05f;

// The top edge is the highest note, 80 units down is 0 and 160 down the lowest. The limits matter
// when a pitch stroke strays into the rows below.
int semitonesAt(float y) {
    constexpr auto kRange = static_cast<float>(engine::Step::kMaxSemitones);
    return static_cast<int>(
        std::lround(std::clamp(kRange - 2 * kRange * (y - kGrid.y) / kPitchHeight, -kRange, kRange)));
}

// 164 units down is full level and 182 is half; from about 198 on, the lowest level holds.
float levelAt(float y) {
    return std::clamp(1 - (y - kGrid.y - kLevelTop) / kLevelHeight, kLowestLevel, 1.0f);
}

} // namespace

StepStroke::Row StepStroke::rowAt(float y) {
    const float down = y - kGrid.y;
    if (down < kPitchHeight) return Row::Pitch;
    if (down < kOnTop) return Row::Level;
    return down < kSlideTop ? Row::On : Row::Slide;
}

void StepStroke::start(Point at) {
    undoStep = context.edits.snapshot();
    drawing = true;
    row = rowAt(at.y);
    if (context.instrument.value(Param::Sequencer) < 0.5f) context.edits.bare(Param::Sequencer, 1);
    const engine::Step first = context.instrument.stepAt(kGrid.columnAt(at.x, engine::kSteps));
    // The pitch and level rows set this as well, but stepPaint() does not use it there.
    paintValue = !(row == Row::On ? first.on : first.slide);
    stepPaint(at);
}

void StepStroke::stepPaint(Point at) {
    const int column = kGrid.columnAt(at.x, engine::kSteps);
    engine::Step step = context.instrument.stepAt(column);
    switch (row) {
    case Row::Pitch:
        step.semitones = semitonesAt(at.y);
        step.on = true;
        break;
    case Row::Level: step.level = levelAt(at.y); break;
    case Row::On: step.on = paintValue; break;
    case Row::Slide: step.slide = paintValue; break;
    }
    context.instrument.setStep(column, step);
    context.surface.repaint();
}

void StepStroke::end() {
    drawing = false;
    context.host.stateChanged();
    context.edits.discardIfUnchanged(undoStep);
    context.surface.repaint();
}

void StepStroke::clearSteps() {
    context.edits.snapshot();
    for (int column = 0; column < engine::kSteps; ++column) context.instrument.setStep(column, {});
    context.host.stateChanged();
}

} // namespace editor
