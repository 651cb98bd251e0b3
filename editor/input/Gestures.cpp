/*
 * Hands motion and release to whichever gesture reports itself active, so both calls do nothing
 * when none is held. Only the effect drag needs to know whether the button was really released.
 */
#include "editor/input/Gestures.h"

namespace editor {

void Gestures::move(Point at, bool shift) {
    if (strip.active()) strip.stripMove(at, shift);
    if (effect.active()) effect.move(at);
    if (eq.active()) eq.pointTo(at);
    if (control.active()) control.move(at, shift);
    if (steps.active()) steps.stepPaint(at);
    if (wave.active()) wave.draw(at, shift);
}

void Gestures::end(bool released) {
    if (strip.active()) strip.end();
    if (effect.active()) effect.end(released);
    if (eq.active()) eq.end();
    if (control.active()) control.end();
    if (steps.active()) steps.end();
    if (wave.active()) wave.end();
}

} // namespace editor
