#include "host/Interruptions.h"

#include "host/Failure.h"
#include "platform/Files.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace host {
namespace {

constexpr std::array kInterruptions = {SIGINT, SIGTERM, SIGHUP};

/// The handler only passes the signal on: what has to be done before the end is not safe within a handler.
int signalled[2] = {-1, -1};

void passOn(int signal) {
    const int errorBefore = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalled[1], &number, 1);
    errno = errorBefore;
}

void endOnTheSignal() {
    unsigned char number = 0;
    ssize_t got = 0;
    while ((got = ::read(signalled[0], &number, 1)) < 0 && errno == EINTR) {
    }
    if (got != 1) return;
    platform::abandonWrites();
    std::signal(number, SIG_DFL);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, number);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(number);
    std::_Exit(128 + number); // not reached: the signal's default is to end the program
}

} // namespace

void endCleanlyOnInterruption() {
    if (::pipe2(signalled, O_CLOEXEC) != 0) throw Failure("cannot watch for interruptions");
    std::thread(endOnTheSignal).detach();
    for (const int signal : kInterruptions) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;
        struct sigaction handling {};
        handling.sa_handler = passOn;
        handling.sa_flags = SA_RESTART;
        sigemptyset(&handling.sa_mask);
        ::sigaction(signal, &handling, nullptr);
    }
}

} // namespace host
