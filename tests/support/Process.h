#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test {

/// Polls until `condition` holds. False when it still does not after a time that only a fault could take.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

/// A program that runs beside the test and never outlives it.
class Process {
public:
    /// It starts with the default effect of the signals that end a program, as from a terminal, whatever the test
    /// ignores. Its output and its errors go to the file `log`. With `largestFile` it can write no file longer than
    /// that many bytes, and the signal for a longer one has its default effect, as in a shell with a `ulimit -f`.
    Process(const std::vector<std::string>& command, std::string log, std::optional<std::uint64_t> largestFile = {});
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool running();
    /// Waits for its end and answers its exit status, or -1 when a signal ended it.
    int wait();
    /// Asks it to end, and waits.
    int stop();
    /// Sends it `signal`, if it still runs.
    void signal(int signal);

    /// Waits for a server to be `ready`. Throws, with its output, when it ends or takes too long.
    void awaitReady(const std::function<bool()>& ready);

    std::string output() const;

private:
    std::string name, logPath;
    pid_t id = 0; ///< 0 once it has ended
    int status = -1;
};

} // namespace test
