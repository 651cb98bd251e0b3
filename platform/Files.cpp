#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kAnyoneWrites = S_IWUSR | S_IWGRP | S_IWOTH;

/// A draft is named `.saving-PID-N`, after the process that writes it and a count within that process.
constexpr std::string_view kDraftPrefix = ".saving-";

class Descriptor {
public:
    explicit Descriptor(int opened) : number(opened) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return number; }
    bool close() { return number >= 0 && ::close(std::exchange(number, -1)) == 0; }

private:
    int number;
};

/// Repeats `read` or `write` until all of `bytes` has moved. A file that ends before then is an input error.
template <class Transfer, class Byte>
bool transferAll(Transfer transfer, const Descriptor& file, std::span<Byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t moved = transfer(file.get(), bytes.data(), bytes.size());
        if (moved < 0 && errno == EINTR) continue;
        if (moved == 0) errno = EIO;
        if (moved <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(moved));
    }
    return true;
}

enum class IfLonger { Cut, Refuse };

bool readUpTo(const std::string& path, std::vector<uint8_t>& bytes, size_t max, IfLonger ifLonger) {
    // Opening a pipe would otherwise wait for a writer.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) return false;
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    const auto size = static_cast<size_t>(status.st_size);
    if (size > max && ifLonger == IfLonger::Refuse) return false;

    std::vector<uint8_t> content(std::min(size, max));
    if (!transferAll(::read, file, std::span(content))) return false;
    bytes = std::move(content);
    return true;
}

/// Where a chain of links ends, whether or not a file is there yet. Nothing when the links run in a circle.
std::optional<fs::path> followLinks(fs::path path) {
    constexpr int kMostLinks = 40;
    for (int followed = 0; followed < kMostLinks; ++followed) {
        std::error_code notALink;
        const fs::path next = fs::read_symlink(path, notALink);
        if (notALink) return path;
        path = path.parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

/// Keeps the first reason for a failure through the clean-up that follows it.
class KeptError {
public:
    KeptError() = default;
    ~KeptError() {
        if (kept != 0) errno = kept;
    }
    KeptError(const KeptError&) = delete;
    KeptError& operator=(const KeptError&) = delete;

    bool fail() {
        if (kept == 0) kept = errno != 0 ? errno : EIO;
        return false;
    }

private:
    int kept = 0;
};

/// The drafts this process is writing now, for `abandonWrites`. It is never destroyed, so that it still serves a
/// signal that comes while the program ends.
struct DraftsInProgress {
    std::mutex lock;
    std::vector<fs::path> paths;
    bool abandoned = false;
};

DraftsInProgress& inProgress() {
    static auto* const drafts = new DraftsInProgress;
    return *drafts;
}

/// A hidden file beside its destination, which takes the destination's name only once it is complete and on the disk.
class Draft {
public:
    explicit Draft(fs::path target) : destination(std::move(target)), file(create()) {}
    ~Draft() {
        if (path.empty()) return;
        DraftsInProgress& drafts = inProgress();
        const std::scoped_lock held(drafts.lock);
        ::unlink(path.c_str());
        std::erase(drafts.paths, path);
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    /// False when the draft could not be made; errno then says why.
    bool opened() const { return file.get() >= 0; }

    /// Some file systems have no permissions, so this may do nothing.
    void permit(mode_t mode) const {
        const int errorBefore = errno;
        ::fchmod(file.get(), mode & ACCESSPERMS);
        errno = errorBefore;
    }

    bool write(std::span<const uint8_t> bytes) {
        return file.get() >= 0 && transferAll(::write, file, bytes) && ::fsync(file.get()) == 0 && file.close();
    }

    bool replaceDestination() const { return ::rename(path.c_str(), destination.c_str()) == 0; }

    Creation claimDestination() const {
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
            return Creation::Created;
        // Network file systems cannot rename exclusively, but they can link.
        if (errno != EEXIST && ::link(path.c_str(), destination.c_str()) == 0) return Creation::Created;
        return errno == EEXIST ? Creation::NameTaken : Creation::Failed;
    }

private:
    /// A draft is known to `abandonWrites` from the moment it exists, and none is made once that has been called.
    int create() {
        static std::atomic<unsigned> serial;
        const std::string prefix = std::string(kDraftPrefix) + std::to_string(::getpid()) + "-";
        DraftsInProgress& drafts = inProgress();
        const std::scoped_lock held(drafts.lock);
        if (drafts.abandoned) {
            errno = ECANCELED;
            return -1;
        }
        for (;;) {
            const fs::path candidate = destination.parent_path() / (prefix + std::to_string(serial++));
            const int opened = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE);
            if (opened < 0 && errno == EEXIST) continue;
            if (opened >= 0) drafts.paths.push_back(path = candidate);
            return opened;
        }
    }

    fs::path destination, path;
    Descriptor file;
};

/// The process that wrote a draft of this name; nothing when the name is no draft's.
std::optional<pid_t> writerOf(std::string_view name) {
    if (!name.starts_with(kDraftPrefix)) return std::nullopt;
    const char* const end = name.data() + name.size();
    pid_t writer = 0;
    unsigned count = 0;
    const auto [dash, badWriter] = std::from_chars(name.data() + kDraftPrefix.size(), end, writer);
    if (badWriter != std::errc() || writer <= 0 || dash == end || *dash != '-') return std::nullopt;
    const auto [last, badCount] = std::from_chars(dash + 1, end, count);
    if (badCount != std::errc() || last != end) return std::nullopt;
    return writer;
}

/// Signal 0 only asks: a process that exists but belongs to someone else answers EPERM.
bool runs(pid_t process) {
    return ::kill(process, 0) == 0 || errno != ESRCH;
}

/// A draft of this user's whose writer has ended. A link, a folder or another user's file is never one.
bool isDeadDraft(const fs::path& file) {
    const std::optional<pid_t> writer = writerOf(file.filename().native());
    struct stat status {};
    return writer && ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
           !runs(*writer);
}

/// Whether the caller may do `what` (W_OK, X_OK) to a file, judged by the identity its writes carry: the effective
/// one, so that the superuser is let in where the permissions would stop anyone else.
bool mayDo(const fs::path& path, int what) {
    return ::faccessat(AT_FDCWD, path.c_str(), what, AT_EACCESS) == 0;
}

fs::path folderOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

/// Renaming would get past a file's write protection, even for the superuser, so it is checked here.
bool mayReplace(const fs::path& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if ((status.st_mode & kAnyoneWrites) == 0) {
        errno = EACCES;
        return false;
    }
    return mayDo(path, W_OK);
}

/// A draft is made in the destination's folder and renamed over what is there, so the folder must take both. In a
/// folder with the sticky bit, as /tmp has, only the owner of a file or of the folder (or the superuser) may rename
/// over that file.
bool folderTakes(const fs::path& folder, const struct stat* old) {
    if (!mayDo(folder, W_OK | X_OK)) return false;
    struct stat status {};
    if (!old || ::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_ISVTX) == 0) return true;
    const uid_t writer = ::geteuid();
    if (writer == 0 || writer == old->st_uid || writer == status.st_uid) return true;
    errno = EPERM;
    return false;
}

/// Where `writeFile` would put the bytes, and what is there now; nothing when it would refuse.
std::optional<fs::path> destinationOf(const std::string& path, struct stat& old, bool& exists) {
    std::optional<fs::path> target = followLinks(path);
    if (!target) return std::nullopt;
    exists = ::stat(target->c_str(), &old) == 0;
    if (exists && !mayReplace(*target, old)) return std::nullopt;
    return target;
}

} // namespace

bool readFile(const std::string& path, std::vector<uint8_t>& bytes, size_t max) {
    return readUpTo(path, bytes, max, IfLonger::Cut);
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t max) {
    return readUpTo(path, bytes, max, IfLonger::Refuse);
}

bool writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    KeptError error; // declared first, so that it outlives the draft's clean-up
    struct stat old {};
    bool exists = false;
    const std::optional<fs::path> target = destinationOf(path, old, exists);
    if (!target) return error.fail();

    Draft draft(*target);
    if (!draft.opened()) return error.fail();
    if (exists) draft.permit(old.st_mode);
    return (draft.write(bytes) && draft.replaceDestination()) || error.fail();
}

bool mayWriteFile(const std::string& path) {
    struct stat old {};
    bool exists = false;
    const std::optional<fs::path> target = destinationOf(path, old, exists);
    return target && folderTakes(folderOf(*target), exists ? &old : nullptr);
}

void removeDeadDrafts(const std::string& path) {
    const int errorBefore = errno;
    if (const std::optional<fs::path> target = followLinks(path)) {
        std::error_code failure;
        for (fs::directory_iterator entry(folderOf(*target), failure); !failure && entry != fs::directory_iterator();
             entry.increment(failure))
            if (isDeadDraft(entry->path())) ::unlink(entry->path().c_str());
    }
    errno = errorBefore;
}

void abandonWrites() {
    const int errorBefore = errno;
    DraftsInProgress& drafts = inProgress();
    const std::scoped_lock held(drafts.lock);
    drafts.abandoned = true;
    for (const fs::path& draft : drafts.paths) ::unlink(draft.c_str());
    drafts.paths.clear();
    errno = errorBefore;
}

Creation createFile(const std::string& path, std::span<const uint8_t> bytes) {
    KeptError error;
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0) return Creation::NameTaken;
    Draft draft(path);
    if (!draft.write(bytes)) {
        error.fail();
        return Creation::Failed;
    }
    const Creation outcome = draft.claimDestination();
    if (outcome == Creation::Failed) error.fail();
    return outcome;
}

} // namespace platform
