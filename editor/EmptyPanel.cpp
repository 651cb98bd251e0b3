#include "editor/Panel.h"

namespace {

/// An editor with no window.
class EmptyPanel final : public Panel {
public:
    void* window() const override { return nullptr; }
    void destroy() override { delete this; }
};

} // namespace

Panel* Panel::create(void*, PanelHost&) {
    return new EmptyPanel;
}
