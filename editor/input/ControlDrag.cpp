#include "editor/input/ControlDrag.h"

#include "editor/layout/FrequencyAxis.h"
#include "editor/pages/MorphSource.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"

namespace editor {
namespace {

constexpr float kKnobTravel = 170;        ///< units of upward motion for a knob's whole range
constexpr float kFaderTrim = 48;          ///< the part of a fader's height that is not track
constexpr float kSliderInset = 14;        ///< from the Morph slider's box to the ends of its track
constexpr float kFineShare = 0.12f;       ///< with Shift held
constexpr float kSplitGap = 0.058697082f; ///< a factor of 1.5 on the frequency axis

} // namespace

void ControlDrag::start(Item item, const Ctl& control, Point at) {
    held = control;
    pointer.pressed = item;
    dragValue = context.instrument.value(held.param);
    last = at;
    undoStep = context.edits.snapshot();
    if (held.type == Type::MorphSlider) morph.morphOn();
    context.edits.begin(held.param);
    // These two jump to the pointer; the others move relative to where they are.
    if (held.type == Type::LengthMarker || held.type == Type::MorphSlider) move(at, false);
    context.surface.show();
}

void ControlDrag::move(Point at, bool shift) {
    const float up = last.y - at.y, right = at.x - last.x;
    last = at;
    switch (held.type) {
    case Type::LengthMarker: endPattern(at.x); break;
    case Type::MorphSlider: slideTo(at.x); break;
    case Type::Splitter: splitAt(at.x); break;
    case Type::Fader: turn(up / (held.box.h - kFaderTrim), shift); break;
    case Type::Knob:
    case Type::BigKnob:
    case Type::Selector: turn((up + right * 0.5f) / kKnobTravel, shift);
    }
}

void ControlDrag::end() {
    pointer.pressed = {};
    context.edits.end(held.param);
    context.edits.discardIfUnchanged(undoStep);
    context.surface.show();
}

void ControlDrag::turn(float amount, bool shift) {
    dragValue = std::clamp(dragValue + amount * (shift ? kFineShare : 1), 0.0f, 1.0f);
    if (held.param == Param::DelayFreeTime) context.edits.freeTime();
    context.edits.setParam(held.param, dragValue);
}

void ControlDrag::endPattern(float x) {
    const float length = static_cast<float>(Layout::stepArea.columnAt(x, engine::kSteps)) / (engine::kSteps - 1);
    if (context.instrument.value(held.param) != length) context.edits.setParam(held.param, length);
}

void ControlDrag::slideTo(float x) {
    const Box track = held.box.grown(-kSliderInset, 0);
    context.edits.setParam(held.param, (x - track.x) / track.w);
}

void ControlDrag::splitAt(float x) {
    const float wanted = (x - held.box.x) / held.box.w;
    const float place = held.param == Param::CompLowCrossover
                            ? std::min(wanted, placeOf(mirror.real(Param::CompHighCrossover)) - kSplitGap)
                            : std::max(wanted, placeOf(mirror.real(Param::CompLowCrossover)) + kSplitGap);
    context.edits.setParam(held.param, engine::toNorm(held.param, frequencyAt(place)));
}

} // namespace editor
