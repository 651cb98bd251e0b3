/*
 * Listens to the MIDI sources of each running MIDI system and passes their messages to the host.
 * RtMidi calls enqueue as messages arrive, which puts them in the queue of their port, and deliver
 * later empties the queues into the host.
 */
#include "host/live/MidiInputs.h"

#include "host/Host.h"
#include "host/live/MidiQueue.h"
#include "platform/native/SoundServers.h"

#include <RtMidi.h>

namespace host {
namespace {

void enqueue(double, std::vector<unsigned char>* bytes, void* queue) {
    if (bytes->size() != 2 && bytes->size() != 3) return;
    // A two-byte message is padded to three: C0 05 becomes C0 05 00.
    const std::uint8_t data2 = bytes->size() == 3 ? bytes->back() : 0;
    static_cast<MidiQueue*>(queue)->push({bytes->at(0), bytes->at(1), data2});
}

} // namespace

struct MidiInputs::Port {
    MidiQueue queue;
    std::unique_ptr<RtMidiIn> client; // Last, so that its thread ends before the queue goes.
};

MidiInputs::MidiInputs() {
    // A client can hold only one port.
    const auto addClient = [this](platform::native::MidiSystem system) -> RtMidiIn* {
        auto port = std::make_unique<Port>();
        port->client = platform::native::joinMidiSystem(system, "veltrinox-host");
        if (!port->client) return nullptr;
        // The callback keeps a bare pointer to the queue, so each Port lives on the heap, where it
        // stays put as the list of ports grows.
        port->client->setCallback(enqueue, &port->queue);
        return ports.emplace_back(std::move(port))->client.get();
    };
    for (const auto system : platform::native::runningMidiSystems()) {
        RtMidiIn* own = addClient(system);
        if (!own) continue;
        own->openVirtualPort("in");
        const unsigned count = own->getPortCount();
        for (unsigned source = 0; source < count; ++source)
            if (RtMidiIn* client = addClient(system)) client->openPort(source, "source");
        sources += count;
    }
}

MidiInputs::~MidiInputs() = default;

void MidiInputs::deliver(Host& host) {
    // Drains one port after another, so messages keep their order within a port but not between
    // ports.
    for (const auto& port : ports)
        while (const auto message = port->queue.pop()) host.midi(*message);
}

} // namespace host
