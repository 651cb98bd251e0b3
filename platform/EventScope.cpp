#include "platform/EventScope.h"

#include "platform/PanelWindow.h"

#include <utility>

namespace {

// Shared by all windows: one editor's menu keeps the loop running in which any other may be closed.
int gRunningHandlers = 0;
std::vector<std::function<void()>> gWaiting;

} // namespace

platform::EventScope::EventScope() {
    ++gRunningHandlers;
}

platform::EventScope::~EventScope() {
    if (--gRunningHandlers > 0) return;
    for (const auto& release : std::exchange(gWaiting, {})) release();
}

void PanelWindow::afterEvents(std::function<void()> release) {
    if (gRunningHandlers == 0)
        release();
    else
        gWaiting.push_back(std::move(release));
}
