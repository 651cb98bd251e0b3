#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What the operating system does for the plugin. Texts and paths are UTF-8. Settings and the MIDI lists may be used
/// from any thread but the audio thread; the rest belongs to the user-interface thread.
namespace platform {

/// A named integer shared by all instances and kept between runs; `fallback` when none is stored.
int setting(const char* name, int fallback);
void remember(const char* name, int value);

/// The toolkit scales for dense displays by itself, so the editor always sees 100.
constexpr int displayPercent() {
    return 100;
}

/// Milliseconds of a steady clock. The count wraps: compare and add only with the functions below.
int ticks();

/// Milliseconds from one reading of `ticks` to another, negative when `to` is the earlier one.
constexpr int ticksBetween(int from, int to) {
    return static_cast<int>(static_cast<unsigned>(to) - static_cast<unsigned>(from));
}

/// Milliseconds since `moment`, negative while it lies ahead.
inline int ticksSince(int moment) {
    return ticksBetween(moment, ticks());
}

/// What `ticks` will read in `milliseconds`.
inline int ticksAfter(int milliseconds) {
    return ticksBetween(-milliseconds, ticks());
}

/// The user's Documents folder, else the home folder.
std::string documents();
/// The user's Desktop folder, else `documents()`.
std::string desktop();

/// Opens a folder in the file manager, or a file in its application.
void reveal(const std::string& path);
/// Shows a file selected in the file manager.
void revealFile(const std::string& path);

/// Empty when the clipboard holds no text.
std::string clipboardText();
/// False when the text is not valid UTF-8 or there is no clipboard.
bool copyText(const std::string& text);

void beep();

/// What this system calls the key held to type a value, which the texts call "Command" as on the Mac.
constexpr const char* commandKeyName() {
#ifdef __APPLE__
    return "Command";
#else
    return "Ctrl";
#endif
}

/// The names of the system's MIDI sources, in its order, as people know them: the device's name rather than the
/// sequencer's or JACK's listing of it (platform/MidiNames.h).
std::vector<std::string> midiInputs();
/// The MIDI inputs enabled in FL Studio's preferences; empty when those cannot be read.
std::vector<std::string> flMidiInputs();

} // namespace platform

namespace engine {

/// The MIDI inputs that the text of FL Studio's preferences file enables, under the newest version that enables any.
std::vector<std::string> flInputs(std::string_view xml);

} // namespace engine
