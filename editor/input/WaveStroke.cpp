#include "editor/input/WaveStroke.h"

#include <cmath>

namespace editor {
namespace {

constexpr Box kCanvas = Layout::drawArea;

/// The top edge is +1, the bottom -1.
float sampleAt(float y) {
    return std::clamp(1 - 2 * (y - kCanvas.y) / kCanvas.h, -1.0f, 1.0f);
}

/// The square gives the faint harmonics room, and the very bottom removes one.
double amplitudeAt(float y) {
    const double level = std::clamp((kCanvas.bottom() - y) / kCanvas.h, 0.0f, 1.0f);
    return level < 0.015 ? 0 : WaveEditor::kFullBar * level * level;
}

/// Visits every column from one x to another with how far along the stroke it is, so a fast stroke leaves no gaps.
/// A stroke within one column is at its end.
template <class Visit> void sweep(float fromX, float toX, int columns, Visit visit) {
    const int from = kCanvas.columnAt(fromX, columns), to = kCanvas.columnAt(toX, columns);
    for (int column = std::min(from, to); column <= std::max(from, to); ++column) {
        const float along = from == to ? 1 : static_cast<float>(column - from) / static_cast<float>(to - from);
        visit(static_cast<std::size_t>(column), along);
    }
}

engine::Cycle withLine(engine::Cycle wave, Point from, Point to) {
    sweep(from.x, to.x, engine::kCycleLength,
          [&](std::size_t point, float along) { wave[point] = std::lerp(sampleAt(from.y), sampleAt(to.y), along); });
    return wave;
}

engine::Harmonics withBars(engine::Harmonics harmonics, Point from, Point to) {
    sweep(from.x, to.x, WaveEditor::kBars, [&](std::size_t bar, float along) {
        engine::setAmplitude(harmonics[bar + 1], amplitudeAt(std::lerp(from.y, to.y, along)));
    });
    return harmonics;
}

} // namespace

void WaveStroke::start(Point at, bool shift) {
    undoStep = context.edits.snapshot();
    drawing = true;
    press = last = at;
    waveAtPress = waves.waveEdit();
    draw(at, shift);
}

void WaveStroke::draw(Point at, bool shift) {
    if (waves.harmonicsMode())
        waves.commit(withBars(waves.harmonics(), last, at));
    else
        waves.commit(shift ? withLine(waveAtPress, press, at) : withLine(waves.waveEdit(), last, at));
    last = at;
}

void WaveStroke::end() {
    drawing = false;
    context.host.stateChanged();
    context.edits.discardIfUnchanged(undoStep);
    context.surface.repaint();
}

} // namespace editor
