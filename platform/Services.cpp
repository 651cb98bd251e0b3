/*
 * Stored integers and folders come straight from the native layer, while the clock, clipboard,
 * file manager, beep and MIDI source list go through `System::current()`, so a substituted
 * `System` answers those as well. Folder lookups fall back step by step and end at the home
 * folder.
 */
#include "platform/Services.h"

#include "platform/Files.h"
#include "platform/System.h"
#include "platform/native/Defaults.h"
#include "platform/native/Desktop.h"

namespace platform {
namespace {

// Reading and writing must share this prefix: `remember("zoom", 2)` stores under "Veltrinox.zoom",
// where `setting("zoom", 1)` looks.
std::string keyOf(const char* name) {
    return std::string("Veltrinox.") + name;
}

} // namespace

int setting(const char* name, int fallback) {
    // Only a missing value gives the fallback; a stored 0 comes back as 0.
    return native::readDefault(keyOf(name)).value_or(fallback);
}

void remember(const char* name, int value) {
    native::writeDefault(keyOf(name), value);
}

std::string documents() {
    return native::documentsFolder().value_or(native::homeFolder());
}

std::string desktop() {
    return native::desktopFolder().value_or(documents());
}

int ticks() {
    return System::current().ticks();
}

void reveal(const std::string& path) {
    System::current().reveal(path);
}

void revealFile(const std::string& path) {
    System::current().revealFile(path);
}

std::string clipboardText() {
    return System::current().clipboardText();
}

bool copyText(const std::string& text) {
    return System::current().copyText(text);
}

void beep() {
    System::current().beep();
}

std::vector<std::string> midiInputs() {
    return System::current().midiInputs();
}

std::vector<std::string> flMidiInputs() {
    // One byte short of 64 MiB: 67,108,864 - 1 = 67,108,863.
    constexpr size_t kLargestFile = (size_t{64} << 20) - 1;
    // The file is another program's: one that memory cannot hold counts as none, and keeps no instance from starting.
    try {
        std::vector<uint8_t> bytes;
        if (!readWholeFile(native::homeFolder() + "/Library/Preferences/Image-Line/reg.xml", bytes, kLargestFile))
            return {};
        return engine::flInputs(asText(bytes));
    } catch (...) {
        return {};
    }
}

} // namespace platform
