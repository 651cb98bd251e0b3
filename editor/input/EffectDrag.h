// Reordering the effects, by sliding a tile along the signal path or by dropping a panel on another. A tile that is
// only clicked switches its effect. The undo step is taken when the order first changes.
#pragma once

#include "editor/Navigation.h"

namespace editor {

class EffectDrag {
public:
    EffectDrag(Context base, Navigation& pages) : context(base), navigation(pages) {}

    bool active() const { return dragged.has_value(); }
    std::optional<engine::Effect> draggedEffect() const { return dragged; }
    bool panelDrag() const { return dropTarget().has_value(); }
    /// The panel that a dragged panel was last over; at first its own.
    std::optional<engine::Effect> dropTarget() const { return target; }

    void startTile(engine::Effect effect, float x);
    void startPanel(engine::Effect effect);
    void move(Point at);
    /// `released` is false when the drag is cut short, which is no click.
    void end(bool released);

    /// Off, or back on at the mix it had.
    void toggle(engine::Effect effect);

private:
    void start(engine::Effect effect);
    void slide(engine::Effect effect, float x);
    void dropOn(engine::Effect effect, Point at);
    void publish(const engine::FxOrder& order);

    Context context;
    Navigation& navigation;

    std::optional<engine::Effect> dragged, target;
    float tilePressX = 0;
    engine::FxOrder pressOrder{};
    bool orderMoved = false;
    SnapshotId undoStep = SnapshotId::None;
    PerEffect<float> savedMix;
};

} // namespace editor
