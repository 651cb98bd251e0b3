/*
 * Carries changes of the sound to the host and keeps whole saved sounds for undo and redo. Single
 * values pass through begin(), setParam() and end(); whole sounds pass through apply(), which
 * loads first and then reports the differences through the same three calls.
 */
#include "editor/Edits.h"

#include "editor/Panel.h"
#include "editor/Surface.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"

namespace editor {

Edits::Edits(PanelHost& panelHost, engine::Instrument& sound, Surface& shownOn, std::function<void()> followSound)
    : host(panelHost), instrument(sound), surface(shownOn), reorder(std::move(followSound)) {}

// Counts up before use, so the first id is 1 and 0 stays free for SnapshotId::None.
Edits::Snapshot Edits::named(engine::Bytes sound) {
    return {std::move(sound), SnapshotId{++snapshotsTaken}};
}

SnapshotId Edits::push(engine::Bytes sound) {
    if (browseQuiet) return SnapshotId::None;
    undoStack.push_back(named(std::move(sound)));
    if (undoStack.size() > kUndoDepth) undoStack.pop_front();
    redoStack.clear();
    // Makes the next once() take its own snapshot instead of joining a run from before this step.
    lastParam.reset();
    return newestSnapshot();
}

SnapshotId Edits::snapshot() {
    return push(instrument.save());
}

void Edits::discard(SnapshotId step) {
    if (step == SnapshotId::None || step != newestSnapshot()) return;
    undoStack.pop_back();
    lastParam.reset();
}

void Edits::discardIfUnchanged(SnapshotId step) {
    if (step != SnapshotId::None && step == newestSnapshot() && undoStack.back().sound == instrument.save())
        discard(step);
}

void Edits::once(Param param, float value) {
    const int now = platform::ticks();
    const auto pause = static_cast<unsigned>(platform::ticksBetween(lastEditTime, now));
    // The pause counts from the last edit, not from the start of the run: edits of one parameter
    // at 0, 800 and 1600 ms share a step. A negative difference becomes a huge unsigned one and
    // starts a new step.
    const SnapshotId step = param != lastParam || pause > kCoalesceMilliseconds ? snapshot() : SnapshotId::None;
    lastParam = param;
    lastEditTime = now;
    // Comes after the snapshot, so one undo takes back both the mode and the time.
    if (param == Param::DelayFreeTime) freeTime();
    bare(param, value);
    // A reset of what is at its default, or a notch past a knob's end, is no change to undo.
    discardIfUnchanged(step);
}

void Edits::flip(Param param) {
    once(param, instrument.isOn(param) ? 0 : 1);
}

void Edits::bare(Param param, float value) {
    begin(param);
    setParam(param, value);
    end(param);
}

void Edits::begin(Param param) {
    host.beginEdit(index(param));
}

void Edits::setParam(Param param, float value) {
    host.edit(index(param), std::clamp(value, 0.0f, 1.0f));
    // A counter rather than a flag, so that a nested change does not end the outer one's
    // changing().
    ++polling;
    surface.show();
    --polling;
}

void Edits::end(Param param) {
    host.endEdit(index(param));
}

void Edits::freeTime() {
    using engine::DelayTime;
    if (instrument.choice<DelayTime>(Param::DelayTime) != DelayTime::Free)
        bare(Param::DelayTime, engine::optionNorm(Param::DelayTime, DelayTime::Free));
}

bool Edits::apply(engine::ByteSpan bytes, ModWheel modWheel) {
    const ParamValues before = valuesOf(instrument);
    if (!instrument.load(bytes)) return false;
    // Restored before reportSince(), so that the comparison sees the kept target and not the
    // loaded one.
    if (modWheel == ModWheel::Keep) instrument.setValue(Param::ModWheelTarget, before[Param::ModWheelTarget]);
    reportSince(before);
    soundReplaced();
    return true;
}

void Edits::soundReplaced() {
    reorder();
    host.stateChanged();
    surface.repaint();
}

bool Edits::load(engine::ByteSpan bytes, ModWheel modWheel) {
    engine::Bytes before = instrument.save();
    if (!apply(bytes, modWheel)) return false;
    // Pushed only once the load has worked, but with the sound saved before it.
    push(std::move(before));
    return true;
}

void Edits::reportSince(const ParamValues& before) {
    for (const Param param : engine::kAllParams)
        if (const float value = instrument.value(param); value != before[param]) bare(param, value);
}

// Moves one step across: with 3 to undo and 0 to redo, an undo leaves 2 and 1. The sum stays the
// same, so the depth limit needs no check here.
void Edits::travel(Stack& from, Stack& to) {
    if (from.empty()) return;
    to.push_back(named(instrument.save()));
    // Moved out first, because pop_back() destroys the snapshot that holds it.
    const engine::Bytes sound = std::move(from.back().sound);
    from.pop_back();
    apply(sound, ModWheel::FromSound);
    lastParam.reset();
}

} // namespace editor
