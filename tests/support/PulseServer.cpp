/*
 * Runs pulseaudio with a null sink on a socket in a scratch folder and plays signals into it with
 * pacat. The constructor returns once pactl gets an answer, and play() once a stream is listed.
 */
#include "tests/support/PulseServer.h"

#include <cstdlib>

namespace test {

PulseServer::PulseServer()
    : server({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
              "--realtime=no", "--high-priority=no", "-L", "module-null-sink rate=44100 norewinds=1", "-L",
              "module-native-protocol-unix auth-anonymous=1 socket=" + folder / "socket"},
             folder / "server.log") {
    // Set before the wait, because pactl finds the socket through it.
    setenv("PULSE_SERVER", ("unix:" + folder / "socket").c_str(), 1);
    server.awaitReady([] { return run("pactl info 2>&1").status == 0; });
}

PulseServer::~PulseServer() {
    unsetenv("PULSE_SERVER");
}

void PulseServer::play(Samples signal) {
    // The old player must end first: its stream would satisfy the wait below, and it reads the
    // file about to be overwritten.
    player.reset();
    store(folder / "signal", {reinterpret_cast<const std::uint8_t*>(signal.data()), signal.size_bytes()});
    player.emplace(std::vector<std::string>{"pacat", "--raw", "--format=float32le", "--channels=1",
                                            "--rate=" + std::to_string(kRate), folder / "signal"},
                   folder / "player.log");
    player->awaitReady([] { return !run("pactl list short sink-inputs").output.empty(); });
}

} // namespace test
