// Drawing on the wave editor's canvas: the curve itself, or the levels of its first harmonics.
#pragma once

#include "editor/pages/WaveEditor.h"

namespace editor {

class WaveStroke {
public:
    WaveStroke(Context base, WaveEditor& waveEditor) : context(base), waves(waveEditor) {}

    bool active() const { return drawing; }

    void start(Point at, bool shift);
    /// With Shift the curve is one straight line from the press to the pointer.
    void draw(Point at, bool shift);
    void end();

private:
    Context context;
    WaveEditor& waves;

    bool drawing = false;
    SnapshotId undoStep = SnapshotId::None;
    Point press, last;
    engine::Cycle waveAtPress{};
};

} // namespace editor
