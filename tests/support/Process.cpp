/*
 * Starts a program with fork and exec, its output sent to a log file, and follows it until it
 * ends. running() alone collects the exit status and clears id; the other methods go through it
 * before they signal or wait. Waiting is polling with waitUntil.
 */
#include "tests/support/Process.h"

#include "tests/support/Scratch.h"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

bool waitUntil(const std::function<bool()>& condition) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 60s;
    while (!condition()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

Process::Process(const std::vector<std::string>& command, std::string log, std::optional<std::uint64_t> largestFile)
    : name(command.front()), logPath(std::move(log)) {
    // Built before the fork, so that the child need not allocate: another thread may hold the
    // heap's lock at that moment.
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    const int file = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    id = fork();
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        for (const int ending : {SIGINT, SIGTERM, SIGHUP}) std::signal(ending, SIG_DFL);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        if (largestFile) {
            // An ignored signal stays ignored across exec, and the test may be ignoring this one.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = *largestFile;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execvp(arguments[0], arguments.data());
        // Reached only when exec fails. The test then sees status 127, and _exit runs none of its
        // exit handlers in the child.
        _exit(127);
    }
    close(file);
    if (id < 0) throw std::runtime_error("cannot start " + name);
}

bool Process::running() {
    int report = 0;
    if (id != 0 && waitpid(id, &report, WNOHANG) == id) {
        // The system may reuse the id of a collected process, so it is forgotten here. An exit
        // code of 3 gives status 3, an end by SIGKILL gives -1.
        id = 0;
        status = WIFEXITED(report) ? WEXITSTATUS(report) : -1;
    }
    return id != 0;
}

// A program still running after 60 s gets SIGKILL, and the loop then waits for that to take
// effect.
int Process::wait() {
    const auto ended = [this] { return !running(); };
    while (!waitUntil(ended)) kill(id, SIGKILL);
    return status;
}

int Process::stop() {
    // With an id of 0, kill would signal the test's own process group.
    if (running()) kill(id, SIGTERM);
    return wait();
}

void Process::signal(int signal) {
    if (running()) kill(id, signal);
}

void Process::awaitReady(const std::function<bool()>& ready) {
    if (waitUntil([&] { return !running() || ready(); }) && running()) return;
    throw std::runtime_error(name + " did not come up (status " + std::to_string(status) + "): " + output());
}

std::string Process::output() const {
    const std::vector<std::uint8_t> bytes = bytesOf(logPath);
    return {bytes.begin(), bytes.end()};
}

} // namespace test
