#pragma once

namespace platform {

/// Marks an event handler as running. When the outermost scope ends, whatever `PanelWindow::afterEvents` was given in
/// the meantime is released, so the code that opened a scope must touch nothing of its window afterwards.
class EventScope {
public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

} // namespace platform
