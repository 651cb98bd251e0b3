// What the pointer does to the points of the equalizer's graph.
#pragma once

#include "editor/Navigation.h"

namespace editor {

class EqDrag {
public:
    EqDrag(Context base, const Mirror& values, Navigation& pages) : context(base), mirror(values), navigation(pages) {}

    bool active() const { return dragging; }

    /// Selects the point, so that its knobs appear, and takes hold of it.
    void start(int point, Point at);
    void pointTo(Point at);
    void end();

    /// Frequency, gain and width back to their defaults, as one undo step.
    void resetPoint(int point);
    /// A turn of the wheel; only the bells have a width.
    void widen(int point, float delta, bool shift);

private:
    Context context;
    const Mirror& mirror;
    Navigation& navigation;

    bool dragging = false;
    SnapshotId undoStep = SnapshotId::None;
    Point grab; ///< from the point's centre to the pointer, so that the point does not jump
    Point press;
    float pressFrequency = 0, pressGain = 0; ///< normalised, as they were at the press
};

} // namespace editor
