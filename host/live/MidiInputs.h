#pragma once

#include <memory>
#include <vector>

namespace host {

class Host;

/// Listens to every MIDI source that is there at the start, and on a port of its own that others can connect later.
class MidiInputs {
public:
    MidiInputs();
    ~MidiInputs();

    bool foundSource() const { return sources > 0; }

    /// Plays what has arrived since the last call. For the mixing thread.
    void deliver(Host& host);

private:
    struct Port;
    std::vector<std::unique_ptr<Port>> ports;
    unsigned sources = 0;
};

} // namespace host
