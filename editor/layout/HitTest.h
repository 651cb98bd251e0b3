// What lies under a point.
#pragma once

#include "editor/layout/ButtonLayout.h"
#include "editor/layout/Mirror.h"

namespace editor {

/// A passing view of the editor as it stands: made for one event, and not kept across a change of page.
struct HitTest {
    const Layout& layout;
    const Mirror& mirror;
    Showing showing;

    std::optional<Button> buttonAt(Point at) const;
    /// Splitters share a box: the nearer line wins, and only within 10 units.
    Item ctlAt(Point at) const;
    /// The effect whose tile, or whose panel's header, is there.
    std::optional<engine::Effect> titleAt(Point at) const;
    std::optional<engine::Effect> panelAt(Point at) const;
    std::optional<StripPart> stripAt(Point at) const;
    /// The equalizer point within reach; the selected one is slightly preferred.
    std::optional<int> pointAt(Point at) const;

    /// The first of the above that is there. The phrase view adds its own items.
    Item itemAt(Point at) const;
    /// The parameter that a right click is about.
    std::optional<Param> paramAt(Point at) const;

    bool onPage(EditorPage page) const { return showing.choices.page == page; }
    bool onStrip(Point at) const { return showing.keyboardShown && at.y >= kDesignHeight; }
    bool onSteps(Point at) const { return showing.steps() && Layout::stepArea.contains(at); }
    bool onWave(Point at) const { return isWavePage(showing.choices.page) && Layout::drawArea.contains(at); }
    bool onEqGraph(Point at) const { return onPage(EditorPage::Fx) && Layout::eqBox.contains(at); }
    bool onHardware(Point at) const { return onPage(EditorPage::Controller) && Layout::plate.contains(at); }
};

} // namespace editor
