#include "tests/support/Unprivileged.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCouldNotDrop = 126;
constexpr int kThrew = 125;

/// In the child: becomes the unprivileged user for good, real, effective and saved identities alike.
/// Changing identity clears the signal for the parent's end, so it is asked for afterwards.
void becomeUnprivileged() {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0 || ::geteuid() == 0))
        _exit(kCouldNotDrop);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

int statusOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == kCouldNotDrop || WEXITSTATUS(status) == kThrew) return -1;
    return WEXITSTATUS(status);
}

} // namespace

int asUnprivileged(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        becomeUnprivileged();
        // An exception must not reach the test program's own handlers, which would go on with its tests in the child.
        int result = kThrew;
        try {
            result = work() & 0xff;
        } catch (...) {
        }
        _exit(result);
    }
    return statusOf(child);
}

CommandResult runUnprivileged(const std::string& command) {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        becomeUnprivileged();
        ::dup2(ends[1], STDOUT_FILENO);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(127);
    }
    ::close(ends[1]);
    CommandResult result;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        result.output.append(buffer, std::size_t(got));
    }
    ::close(ends[0]);
    result.status = child < 0 ? -1 : statusOf(child);
    return result;
}

void handToUnprivileged(const std::filesystem::path& path) {
    if (::geteuid() == 0 && ::lchown(path.c_str(), kNobody, kNobody) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " over");
}

} // namespace test
