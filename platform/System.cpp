/*
 * Holds the one real `System` and the pointer that can take its place. `PanelWindow::open` and
 * `Microphone::start` ask for the current one on every call, so a substitution affects later calls
 * but not windows or microphones that are already open.
 */
#include "platform/System.h"

#include "platform/MacMic.h"
#include "platform/MacPanel.h"
#include "platform/WideText.h"
#include "platform/native/Desktop.h"
#include "platform/native/SoundServers.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

std::atomic<System*> gSubstitute{nullptr};

} // namespace

System& System::current() {
    static System real;
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread substitutes in between.
    System* const substitute = gSubstitute.load();
    return substitute ? *substitute : real;
}

// The pointer is not owned: the substitute must outlive its use here, and be replaced before it is
// destroyed.
void System::substitute(System* system) {
    gSubstitute = system;
}

std::unique_ptr<PanelWindow> System::openWindow(void* parent, int w, int h, PanelEvents& events) {
    // The toolkit has to be connected before a panel is constructed.
    if (!native::connectToDisplay()) return nullptr;
    return std::make_unique<MacPanel>(parent, w, h, events);
}

std::unique_ptr<Microphone> System::startMicrophone() {
    auto microphone = std::make_unique<MacMic>();
    if (!microphone->begin()) return nullptr;
    return microphone;
}

int System::ticks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The narrowing keeps the low 32 bits: 2,147,483,648 ms, almost 25 days, reads as
    // -2,147,483,648. `ticksBetween` subtracts unsigned, so differences stay right across that
    // jump.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void System::reveal(const std::string& path) {
    native::openInApplication(path);
}

void System::revealFile(const std::string& path) {
    native::showInFileManager(path);
}

std::string System::clipboardText() {
    return native::readClipboard();
}

bool System::copyText(const std::string& text) {
    // Checked first, so that invalid text leaves the clipboard as it was.
    return validUtf8(text) && native::writeClipboard(text);
}

void System::beep() {
    native::alertSound();
}

std::vector<std::string> System::midiInputs() {
    constexpr size_t kLongestName = 255;
    std::vector<std::string> names = native::midiSourceNames();
    // The limit counts bytes, not characters: 255 stay, 256 go. The remaining names keep their
    // order.
    std::erase_if(names, [](const std::string& name) { return name.empty() || name.size() > kLongestName; });
    return names;
}

} // namespace platform

std::unique_ptr<PanelWindow> PanelWindow::open(void* parent, int w, int h, PanelEvents& events) {
    return platform::System::current().openWindow(parent, w, h, events);
}

std::unique_ptr<Microphone> Microphone::start() {
    return platform::System::current().startMicrophone();
}
