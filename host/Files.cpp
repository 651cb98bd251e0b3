/*
 * Carries projects, piano rolls and renders between the host and the disk. What is to be saved is
 * first made complete in memory, and then goes through one write function that clears old drafts
 * and hands the bytes to the platform layer. Checks that a path can be written come before the
 * costly work, and failures leave as a Failure that names the path.
 */
#include "host/Files.h"

#include "host/Failure.h"
#include "host/Host.h"
#include "host/PianoRoll.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <sndfile.h>
#include <sys/stat.h>
#include <system_error>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargestProject = 16 << 20;

// The error comes in as an argument, so errno is read before building the text can change it.
[[noreturn]] void cannotWrite(const fs::path& path, int error) {
    throw Failure("cannot write " + path.string() + ": " + std::generic_category().message(error));
}

void write(const fs::path& path, std::span<const std::uint8_t> bytes) {
    platform::removeDeadDrafts(path);
    if (!platform::writeFile(path, bytes)) cannotWrite(path, errno);
}

/// Where a chain of links ends, as far as it can be followed.
fs::path endOfLinks(fs::path path) {
    constexpr int kMostLinks = 40;
    std::error_code notALink;
    for (int followed = 0; followed < kMostLinks; ++followed) {
        // A relative target counts from the link's own folder: /a/link to ../b/x gives /a/../b/x.
        // An absolute target replaces the path. The limit on steps ends a circle of links.
        const fs::path next = fs::read_symlink(path, notALink);
        if (notALink) break;
        path = path.parent_path() / next;
    }
    return path;
}

/// Whether two names lead to one file: by device and inode where both exist, which sees through hard links, else by
/// where their links and folders lead.
bool oneFile(const fs::path& first, const fs::path& second) {
    struct stat a {};
    struct stat b {};
    const bool firstExists = ::stat(first.c_str(), &a) == 0;
    const bool secondExists = ::stat(second.c_str(), &b) == 0;
    // stat follows links, so a link to a missing file counts as missing. If just one of the two
    // exists, they cannot be the same file.
    if (firstExists || secondExists) return firstExists && secondExists && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    std::error_code unknown;
    // weakly_canonical resolves only the part of a path that exists, and would keep the name of a
    // link whose target is missing; endOfLinks follows that link first.
    const fs::path firstEnd = fs::weakly_canonical(fs::absolute(endOfLinks(first)), unknown);
    const fs::path secondEnd = fs::weakly_canonical(fs::absolute(endOfLinks(second)), unknown);
    return !unknown && firstEnd == secondEnd;
}

/// Lets libsndfile write into memory, so that the file on disk is replaced whole.
class WavBuffer {
public:
    // The table holds no pointer to this object. libsndfile passes the one given to
    // sf_open_virtual back as `self`, so the buffer must stay in place until the writer is closed.
    SF_VIRTUAL_IO calls() {
        return {.get_filelen = [](void* self) { return sf_count_t(buffer(self).bytes.size()); },
                .seek = seek,
                .read = [](void*, sf_count_t, void*) -> sf_count_t { return 0; },
                .write = write,
                .tell = [](void* self) { return buffer(self).position; }};
    }

    std::vector<std::uint8_t> bytes;

private:
    static WavBuffer& buffer(void* self) { return *static_cast<WavBuffer*>(self); }

    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        WavBuffer& it = buffer(self);
        const sf_count_t base = whence == SEEK_CUR ? it.position : whence == SEEK_END ? sf_count_t(it.bytes.size()) : 0;
        if (base + offset < 0) return -1;
        // Going past the end is allowed; the next write fills the gap with zeros.
        return it.position = base + offset;
    }

    static sf_count_t write(const void* data, sf_count_t count, void* self) {
        WavBuffer& it = buffer(self);
        const auto end = std::size_t(it.position + count);
        // Grows only for what passes the end, since the encoder also goes back to rewrite its
        // header. At position 80 of 100 bytes, writing 30 replaces 20 and adds 10.
        if (end > it.bytes.size()) it.bytes.resize(end);
        std::memcpy(it.bytes.data() + it.position, data, std::size_t(count));
        it.position += count;
        return count;
    }

    sf_count_t position = 0;
};

} // namespace

void openProject(Host& host, const fs::path& path) {
    if (!platform::mayWriteFile(path)) cannotWrite(path, errno);
    platform::removeDeadDrafts(path);
    std::error_code missing;
    if (!fs::exists(path, missing)) return;

    std::vector<std::uint8_t> state;
    if (!platform::readFile(path, state, kLargestProject))
        throw Failure("cannot read " + path.string() + ": " + std::generic_category().message(errno));
    // An empty file is treated like a project that does not exist yet.
    if (state.empty()) return;
    if (!host.loadState(std::move(state))) throw Failure(path.string() + " is not a Veltrinox project");
}

void saveProject(Host& host, const fs::path& path) {
    write(path, host.saveState());
}

void prepareRender(const fs::path& path, const fs::path& project) {
    if (!platform::mayWriteFile(path)) cannotWrite(path, errno);
    if (!project.empty() && oneFile(path, project))
        throw Failure("cannot write " + path.string() + ": it is the project " + project.string() + " as well");
    platform::removeDeadDrafts(path);
}

void savePianoRoll(const Host& host, const fs::path& path) {
    write(path, midiFile(host.pianoRoll(), host.tempo()));
}

void writeWav(const fs::path& path, std::span<const float> frames, int sampleRate) {
    if (!platform::mayWriteFile(path)) cannotWrite(path, errno);

    WavBuffer wav;
    SF_VIRTUAL_IO calls = wav.calls();
    SF_INFO format{.samplerate = sampleRate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT};
    SNDFILE* writer = sf_open_virtual(&calls, SFM_WRITE, &format, &wav);
    if (!writer) throw Failure("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    // sf_write_float counts single samples, not frames, and refuses a count that is no multiple of
    // the two channels.
    const bool complete = sf_write_float(writer, frames.data(), std::ssize(frames)) == std::ssize(frames);
    // Closing comes first in the condition, so the writer is released even after a short write. It
    // also finishes the header, so the bytes are complete only after it.
    if (sf_close(writer) != 0 || !complete) throw Failure("cannot write " + path.string() + ": the encoder failed");
    write(path, wav.bytes);
}

} // namespace host
