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
    /// JACK servers share one registry in shared memory, and several starting and stopping at once make clients fail
    /// to join their own: the tests that run one take turns, across processes, for as long as it lives.
    class Turn {
    public:
        Turn();
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        std::string lock;
        int file = -1;
    };

    Turn turn;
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
