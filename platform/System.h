#pragma once

#include "platform/Microphone.h"
#include "platform/PanelWindow.h"

namespace platform {

/// Everything that reaches a display, a device or the clock goes through the current `System`: `PanelWindow::open`,
/// `Microphone::start` and the services of the same names. This class is the real one; a test puts a subclass in its
/// place.
class System {
public:
    static System& current();
    /// Makes `system` the current one, or the real one again when it is null.
    static void substitute(System* system);

    virtual ~System() = default;

    virtual std::unique_ptr<PanelWindow> openWindow(void* parent, int w, int h, PanelEvents& events);
    virtual std::unique_ptr<Microphone> startMicrophone();
    virtual int ticks();
    virtual void reveal(const std::string& path);
    virtual void revealFile(const std::string& path);
    virtual std::string clipboardText();
    virtual bool copyText(const std::string& text);
    virtual void beep();
    virtual std::vector<std::string> midiInputs();
};

} // namespace platform
