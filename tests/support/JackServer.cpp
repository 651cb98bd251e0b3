#include "tests/support/JackServer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <RtMidi.h>

namespace test {
namespace {

constexpr const char* kServerVariable = "JACK_DEFAULT_SERVER";

/// Whether the open file is still the one that the path names.
bool stillNamed(int file, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(file, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

// The file is there only while a turn is taken: its holder removes it before letting go. A process that was waiting
// then holds a file that has gone, and tries again with the one that is there, or that it makes.
JackServer::Turn::Turn() : lock(std::filesystem::temp_directory_path() / "veltrinox-tests-jack.lock") {
    for (;;) {
        file = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (file < 0 || ::flock(file, LOCK_EX) != 0) throw std::runtime_error("cannot wait for a turn with JACK");
        if (stillNamed(file, lock)) return;
        ::close(file);
    }
}

JackServer::Turn::~Turn() {
    ::unlink(lock.c_str());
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
