#include "host/Files.h"

#include "host/Failure.h"
#include "host/Host.h"

#include <fcntl.h>
#include <fstream>
#include <sndfile.h>
#include <unistd.h>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestProject = 16 << 20;

// A new file beside `path` that takes its place on `commit` and is otherwise removed again.
class Replacement {
public:
    explicit Replacement(const fs::path& path) : shownName(path.string()) {
        std::error_code ignored;
        target = fs::weakly_canonical(path, ignored); // a link stays a link
        if (target.empty()) target = path;
        const fs::file_status old = fs::status(target, ignored);
        if (fs::exists(old) && !fs::is_regular_file(old)) fail("not a regular file");
        if (fs::exists(old) && access(target.c_str(), W_OK) != 0) fail();

        draft = target.string() + "." + std::to_string(getpid()) + ".tmp";
        descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) fail();
        if (fs::exists(old)) fs::permissions(draft, old.permissions(), ignored);
    }
    ~Replacement() {
        close(descriptor);
        unlink(draft.c_str());
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    int file() const { return descriptor; }

    void commit() const {
        if (fsync(descriptor) != 0 || rename(draft.c_str(), target.c_str()) != 0) fail();
    }

    [[noreturn]] void fail(const std::string& reason = std::generic_category().message(errno)) const {
        throw Failure("cannot write " + shownName + ": " + reason);
    }

private:
    std::string shownName;
    fs::path target;
    fs::path draft;
    int descriptor = -1;
};

} // namespace

void openProject(Host& host, const fs::path& path) {
    const Replacement rehearsal(path);
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(path, missing);
    if (missing || size == 0) return;

    std::vector<std::uint8_t> state(std::min(size, kLargestProject));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(state.data()), std::ssize(state)))
        throw Failure("cannot read " + path.string());
    if (!host.loadState(std::move(state))) throw Failure(path.string() + " is not a Veltrinox project");
}

void saveProject(Host& host, const fs::path& path) {
    const std::vector<std::uint8_t> state = host.saveState();
    const Replacement project(path);
    for (std::span rest(state); !rest.empty();) {
        const ssize_t written = write(project.file(), rest.data(), rest.size());
        if (written < 0) project.fail();
        rest = rest.subspan(std::size_t(written));
    }
    project.commit();
}

void writeWav(const fs::path& path, std::span<const float> frames, int sampleRate) {
    const Replacement wav(path);
    SF_INFO format{};
    format.samplerate = sampleRate;
    format.channels = 2;
    format.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* writer = sf_open_fd(wav.file(), SFM_WRITE, &format, SF_FALSE);
    if (!writer) wav.fail(sf_strerror(nullptr));

    const bool complete = sf_write_float(writer, frames.data(), std::ssize(frames)) == std::ssize(frames);
    if (sf_close(writer) != 0 || !complete) wav.fail();
    wav.commit();
}

} // namespace host
