#include "editor/input/EqDrag.h"

#include "editor/layout/EqPoints.h"
#include "editor/layout/FrequencyAxis.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"

namespace editor {
namespace {

constexpr float kGainSnap = 0.4f; ///< dB around zero that count as zero

/// A cut that is dragged to its end of the graph goes all the way, which switches it off.
float frequencyValue(Param frequency, float place) {
    if (frequency == Param::EqHighCut && place > 0.98f) return 1;
    if (frequency == Param::EqLowCut && place < 0.02f) return 0;
    return engine::toNorm(frequency, frequencyAt(place));
}

} // namespace

void EqDrag::start(int point, Point at) {
    navigation.selectEqPoint(point);
    undoStep = context.edits.snapshot();
    dragging = true;
    grab = {at.x - pointX(point, mirror), at.y - pointY(point, mirror)};
    press = at;
    const EqPoint& row = eqPointRow(point);
    pressFrequency = context.instrument.value(row.frequency);
    pressGain = row.gain ? context.instrument.value(*row.gain) : 0;
    context.edits.begin(row.frequency);
    if (row.gain) context.edits.begin(*row.gain);
    context.surface.repaint();
}

// Back at the press, the point takes back the values of the press: the way from a value to the graph and back is not
// exact, and a drag that ends where it began is meant to change nothing.
void EqDrag::pointTo(Point at) {
    const EqPoint& row = eqPointRow(navigation.eqPoint());
    const bool atPress = at.x == press.x && at.y == press.y;
    const float place = std::clamp((at.x - grab.x - Layout::eqBox.x) / Layout::eqBox.w, 0.0f, 1.0f);
    context.edits.setParam(row.frequency, atPress ? pressFrequency : frequencyValue(row.frequency, place));
    if (!row.gain) return;
    const float gain = gainAtY(at.y - grab.y);
    context.edits.setParam(*row.gain,
                           atPress ? pressGain : engine::toNorm(*row.gain, std::abs(gain) < kGainSnap ? 0 : gain));
}

void EqDrag::end() {
    dragging = false;
    const EqPoint& row = eqPointRow(navigation.eqPoint());
    context.edits.end(row.frequency);
    if (row.gain) context.edits.end(*row.gain);
    context.edits.discardIfUnchanged(undoStep);
    context.surface.repaint();
}

void EqDrag::resetPoint(int point) {
    const SnapshotId step = context.edits.snapshot();
    const EqPoint& row = eqPointRow(point);
    for (const std::optional<Param>& param : {std::optional(row.frequency), row.gain, row.width})
        if (param) context.edits.bare(*param, engine::defaultNorm(*param));
    context.edits.discardIfUnchanged(step); // a point already at home
}

void EqDrag::widen(int point, float delta, bool shift) {
    const std::optional<Param> width = eqPointRow(point).width;
    if (!width) return;
    navigation.selectEqPoint(point);
    context.edits.once(*width, context.instrument.value(*width) - delta * (shift ? 0.01f : 0.05f));
}

} // namespace editor
