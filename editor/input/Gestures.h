// Everything that can be held with the pointer. At most one is at a time.
#pragma once

#include "editor/input/ControlDrag.h"
#include "editor/input/EffectDrag.h"
#include "editor/input/EqDrag.h"
#include "editor/input/KeyboardStrip.h"
#include "editor/input/StepStroke.h"
#include "editor/input/WaveStroke.h"

namespace editor {

struct Gestures {
    KeyboardStrip strip;
    EffectDrag effect;
    EqDrag eq;
    ControlDrag control;
    StepStroke steps;
    WaveStroke wave;

    /// A gesture that edits the sound is running.
    bool editing() const {
        return effect.active() || eq.active() || control.active() || steps.active() || wave.active();
    }
    bool active() const { return strip.active() || editing(); }

    /// Continues the running gesture.
    void move(Point at, bool shift);
    /// Ends it: because the button was `released`, or because it cannot go on.
    void end(bool released);
};

} // namespace editor
