/*
 * Carries one held effect from press to release, as either a tile or a panel; a set target marks
 * the panel kind. Both kinds work out a new order and hand it to publish, which ignores an
 * unchanged one and otherwise stores it and lays the window out again. The end then discards the
 * undo step, tells the host, or treats the press as a click, depending on whether the order ever
 * moved.
 */
#include "editor/input/EffectDrag.h"

#include "engine/sound/Instrument.h"

#include <cmath>

namespace editor {
namespace {

using engine::Effect;
using engine::FxOrder;

constexpr float kClickSlack = 5; ///< a tile that moves no further than this is being clicked

/// The mix of an effect that is switched on for the first time.
constexpr PerEffect<float> kFirstMix{{0.35f, 0.4f, 0.4f, 0.25f, 0.25f, 1, 1}};

std::size_t positionOf(const FxOrder& order, Effect effect) {
    return static_cast<std::size_t>(std::ranges::find(order, static_cast<std::uint8_t>(effect)) - order.begin());
}

/// The effects in between close the gap.
FxOrder movedTo(FxOrder order, std::size_t from, std::size_t to) {
    // With A B C D, moving from 0 to 2 gives B C A D; only one of the two loops runs.
    for (; from < to; ++from) std::swap(order[from], order[from + 1]);
    for (; from > to; --from) std::swap(order[from], order[from - 1]);
    return order;
}

} // namespace

void EffectDrag::start(Effect effect) {
    dragged = effect;
    orderMoved = false;
    pressOrder = context.instrument.effects.order.load();
    context.surface.repaint();
}

void EffectDrag::startTile(Effect effect, float x) {
    tilePressX = x;
    start(effect);
}

void EffectDrag::startPanel(Effect effect) {
    target = effect;
    start(effect);
}

void EffectDrag::move(Point at) {
    if (!dragged) return;
    if (panelDrag())
        dropOn(*dragged, at);
    else if (orderMoved || std::abs(at.x - tilePressX) > kClickSlack)
        slide(*dragged, at.x);
}

void EffectDrag::slide(Effect effect, float x) {
    const FxOrder order = context.instrument.effects.order.load();
    const std::size_t from = positionOf(order, effect);
    // The tile changes place once the pointer passes a neighbour's centre, and one fast motion may
    // cross several. Held at place 1 with the pointer beyond the centre of tile 3, it lands at 3.
    std::size_t to = from;
    while (to + 1 < order.size() && x > Layout::tileAt(to + 1).centre().x) ++to;
    while (to > 0 && x < Layout::tileAt(to - 1).centre().x) --to;
    publish(movedTo(order, from, to));
}

// Each step starts again from the order at the press, so going back to the panel's own place undoes the drag.
void EffectDrag::dropOn(Effect effect, Point at) {
    const auto* under = std::ranges::find_if(
        kEffects, [&](Effect other) { return navigation.layout().panelBoxes[other].contains(at); });
    if (under == kEffects.end() || *under == target) return;
    target = *under;
    // Both places must come from the order at the press. From A B C D, dragging A over C and then
    // B gives B A C D; counting from the already changed B C A D would give A B C D.
    publish(movedTo(pressOrder, positionOf(pressOrder, effect), positionOf(pressOrder, *under)));
    context.surface.repaint();
}

void EffectDrag::publish(const FxOrder& order) {
    if (order == context.instrument.effects.order.load()) return;
    // Taken before the new order is stored, and once per drag, so that one undo brings back the
    // order at the press.
    if (!orderMoved) undoStep = context.edits.snapshot();
    orderMoved = true;
    context.instrument.setFxOrder(order);
    navigation.relayout();
}

void EffectDrag::end(bool released) {
    // Must be read before the target is cleared below, since the target is what tells a panel from
    // a tile.
    const bool wasPanel = panelDrag();
    const std::optional<Effect> effect = std::exchange(dragged, std::nullopt);
    target.reset();
    if (orderMoved && wasPanel && context.instrument.effects.order.load() == pressOrder)
        context.edits.discard(undoStep);
    else if (orderMoved)
        context.host.stateChanged();
    else if (effect && released && !wasPanel)
        toggle(*effect);
    context.surface.repaint();
}

void EffectDrag::toggle(Effect effect) {
    const Param mix = mixOf(effect);
    const float value = context.instrument.value(mix);
    if (effect == Effect::Equalizer) {
        context.edits.flip(mix);
    } else if (value > 0) {
        // Kept so that switching on again restores it: a mix of 0.6 goes to 0 and comes back as
        // 0.6.
        savedMix[effect] = value;
        context.edits.once(mix, 0);
    } else {
        context.edits.once(mix, savedMix[effect] > 0 ? savedMix[effect] : kFirstMix[effect]);
    }
}

} // namespace editor
