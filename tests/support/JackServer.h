#pragma once

#include "tests/support/Process.h"
#include "tests/support/Scratch.h"

#include <memory>

class RtMidiOut;

namespace test {

/// A private JACK server with no hardware, to carry MIDI. While it lives, this process and those it starts use it.
class JackServer {
public:
    JackServer();
    ~JackServer();

    /// Whether a port of that name has something connected to it.
    static bool connected(const std::string& port);

private:
    ScratchFolder folder;
    std::string name, nameBefore;
    Process server;
};

/// A MIDI source on the JACK server, listed as "<device>:out".
class MidiKeyboard {
public:
    explicit MidiKeyboard(const std::string& device);
    ~MidiKeyboard();

    void send(const std::vector<unsigned char>& message);

private:
    std::unique_ptr<RtMidiOut> port;
};

} // namespace test
