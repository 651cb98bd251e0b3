/*
 * Brings the settings into the patch, smoothed and bent by the macros, with one chunk's modulation
 * on top. The order is `update`, then any `modulate` calls, then `finish`; the next `update` first
 * restores the values that `finish` had covered with offsets. Values pass from `smoothed` through
 * `shaped` to `real`, and `write` notes what has become stale until `finish` hands it over.
 */
#include "engine/synth/ParamSmoother.h"

#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "engine/synth/StackRings.h"

#include <cmath>
#include <span>
#include <utility>

namespace engine {
namespace {

// Outside the normalised range, so the first pass sees every parameter as changed and writes it.
constexpr float kNeverSeen = -1;

float approach(float value, float target, float smoothing) {
    constexpr float kCloseEnough = 1e-5f;
    const float next = value + (target - value) * smoothing;
    // Without the snap, a value could creep on without ever equalling its target, and `moving`
    // would stay set.
    return std::abs(target - next) < kCloseEnough ? target : next;
}

} // namespace

ParamSmoother::ParamSmoother(const SynthControls& settings) : controls(settings) {
    shaped.fill(kNeverSeen);
    jump();
}

void ParamSmoother::jump() {
    for (const Param param : kAllParams) smoothed[param] = controls.value(param);
    moving = true;
}

void ParamSmoother::update(Patch& patch, float smoothing) {
    for (const Offset& offset : std::span(offsets).first(std::exchange(offsetCount, 0)))
        write(patch, offset.param, real[offset.param]);

    const std::uint32_t revision = controls.revision();
    if (std::exchange(seenRevision, revision) != revision || moving) followControls(patch, smoothing);
}

// The macros are read before they are smoothed, so one more pass follows the last move.
void ParamSmoother::followControls(Patch& patch, float smoothing) {
    shape = Macros::read([this](Param param) { return smoothed[param]; });
    const bool shaping = shape.active();
    moving = false;

    for (const Param param : kAllParams) {
        float& value = smoothed[param];
        if (const float raw = controls.value(param); raw != value) {
            // Choices and counts jump, since gliding would pass through the options in between.
            value = isChoice(param) || isCount(param) ? raw : approach(value, raw, smoothing);
            moving = true;
        }
        // If the filter type changes in this pass, parameters handled before it still see the old
        // one; `moving` brings another pass that updates them.
        const float bent =
            shaping ? shapeKnob(param, value, shape, patch.choice<FilterType>(Param::FilterType)) : value;
        if (std::exchange(shaped[param], bent) == bent) continue;
        real[param] = toReal(param, bent);
        write(patch, param, real[param]);
    }
    for (int step = 0; step < kSteps; ++step) patch.steps[static_cast<std::size_t>(step)] = controls.stepAt(step);
}

void ParamSmoother::modulate(Param param, float offset) {
    std::size_t entry = 0;
    while (entry < offsetCount && offsets[entry].param != param) ++entry;
    // Two sources on one parameter share an entry, so 0.3 and 0.2 make 0.5. With separate entries,
    // the last write in `finish` would win.
    if (entry == offsetCount) offsets[offsetCount++] = {param, 0};
    offsets[entry].amount += offset;
}

ParamSmoother::Stale ParamSmoother::finish(Patch& patch) {
    for (const Offset& offset : std::span(offsets).first(offsetCount))
        write(patch, offset.param, toReal(offset.param, shaped[offset.param] + offset.amount));
    return std::exchange(stale, {});
}

void ParamSmoother::write(Patch& patch, Param param, float value) {
    patch[param] = value;
    stale.stacks = stale.stacks || stacked(param);
    // Relies on the order of `Param`: whatever feeds the coefficients has to be declared from
    // HighPass to AmpRelease.
    stale.coefficients = stale.coefficients || within(param, Param::HighPass, Param::AmpRelease);
}

} // namespace engine
