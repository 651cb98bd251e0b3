// A knob, fader, slider, length marker or crossover held by the pointer. One drag is one undo step and one gesture.
#pragma once

#include "editor/Context.h"
#include "editor/layout/Layout.h"

namespace editor {

class MorphSource;

class ControlDrag {
public:
    ControlDrag(Context base, const Mirror& values, PointerState& pointerState, MorphSource& morphSource)
        : context(base), mirror(values), pointer(pointerState), morph(morphSource) {}

    bool active() const { return static_cast<bool>(pointer.pressed); }

    void start(Item item, const Ctl& control, Point at);
    void move(Point at, bool shift);
    void end();

private:
    void turn(float amount, bool shift);
    void endPattern(float x);
    void slideTo(float x);
    void splitAt(float x);

    Context context;
    const Mirror& mirror;
    PointerState& pointer;
    MorphSource& morph;

    SnapshotId undoStep = SnapshotId::None;
    Ctl held;            ///< a copy, so that the drag ends on the parameter it began on whatever happens to the layout
    float dragValue = 0; ///< gathers the motion, so that slow drags of a coarse parameter get there too
    Point last;
};

} // namespace editor
