#include "host/live/Live.h"

#include "host/Failure.h"
#include "host/live/MidiInputs.h"
#include "host/live/Mixer.h"
#include "host/live/Window.h"
#include "platform/native/Desktop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace host {
namespace {

/// Says on stderr what is missing, and answers the same for the window's bar; empty when nothing is.
std::string reportMissingDevices(bool hasAudio, bool hasMidi) {
    if (hasAudio && hasMidi) return {};
    const char* missing = hasAudio ? "MIDI input" : hasMidi ? "audio output" : "audio output and no MIDI input";
    std::fprintf(stderr, "veltrinox-host: found no %s\n", missing);
    return std::string("Found no ") + missing;
}

/// Why no window can open, in the words of the settings that name the display.
std::string displayFailure() {
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable); // NOLINT(concurrency-mt-unsafe): read before any thread starts
        return value && *value ? std::string(variable) + " \"" + value + "\"" : std::string();
    };
    std::string displays = named("WAYLAND_DISPLAY");
    const std::string x = named("DISPLAY");
    if (!displays.empty() && !x.empty()) displays += " or ";
    displays += x;
    const std::string without = "; use --render FILE.wav to play without a window";
    if (displays.empty()) return "no display is set" + without;
    return "cannot open the display of " + displays + without;
}

} // namespace

void playLive(Host& host) {
    if (!platform::native::connectToDisplay()) throw Failure(displayFailure());
    MidiInputs midi;
    const Mixer mixer(host, midi);
    runWindow(host, reportMissingDevices(mixer.audible(), midi.foundSource()));
}

} // namespace host
