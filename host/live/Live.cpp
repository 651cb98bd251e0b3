#include "host/live/Live.h"

#include "host/Failure.h"
#include "host/live/MidiInputs.h"
#include "host/live/Mixer.h"
#include "host/live/Window.h"
#include "platform/native/Desktop.h"

#include <cstdio>

namespace host {
namespace {

void reportMissingDevices(bool hasAudio, bool hasMidi) {
    if (hasAudio && hasMidi) return;
    const char* missing = hasAudio ? "MIDI input" : hasMidi ? "audio output" : "audio output and no MIDI input";
    std::fprintf(stderr, "veltrinox-host: found no %s\n", missing);
}

} // namespace

void playLive(Host& host) {
    if (!platform::native::connectToDisplay()) throw Failure("there is no window to play in; use --render FILE.wav");
    MidiInputs midi;
    const Mixer mixer(host, midi);
    reportMissingDevices(mixer.audible(), midi.foundSource());
    runWindow(host);
}

} // namespace host
