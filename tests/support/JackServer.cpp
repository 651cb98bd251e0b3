#include "tests/support/JackServer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <RtMidi.h>

namespace test {
namespace {

constexpr const char* kServerVariable = "JACK_DEFAULT_SERVER";

} // namespace

JackServer::Turn::Turn() {
    const std::filesystem::path lock = std::filesystem::temp_directory_path() / "veltrinox-tests-jack.lock";
    file = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file < 0 || ::flock(file, LOCK_EX) != 0) throw std::runtime_error("cannot wait for a turn with JACK");
}

JackServer::Turn::~Turn() {
    ::close(file);
}

// In synchronous mode, with a long timeout, a busy machine delays MIDI messages instead of losing them.
JackServer::JackServer()
    : name(folder.path().filename()), nameBefore(std::getenv(kServerVariable)),
      server({"jackd", "--no-realtime", "--sync", "--timeout", "5000", "--name", name, "-d", "dummy"},
             folder / "server.log") {
    setenv(kServerVariable, name.c_str(), 1);
    server.awaitReady([] { return run("jack_lsp 2>&1").output.find("system:playback") != std::string::npos; });
}

JackServer::~JackServer() {
    setenv(kServerVariable, nameBefore.c_str(), 1);
}

bool JackServer::connected(const std::string& port) {
    return std::ranges::count(run("jack_lsp --connections '" + port + "' 2>/dev/null").output, '\n') > 1;
}

MidiKeyboard::MidiKeyboard(const std::string& device) : port(std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, device)) {
    port->openVirtualPort("out");
}

MidiKeyboard::~MidiKeyboard() = default;

void MidiKeyboard::send(const std::vector<unsigned char>& message) {
    port->sendMessage(&message);
}

} // namespace test
