#include "tests/support/Scratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace test {
namespace {

namespace fs = std::filesystem;

/// Gives the owner back the right to empty `folder` and every folder in it, which a test may have made read-only to
/// see a write refused: a folder loses its entries only when it may be written, and they are reached only when it may
/// be searched and read. Links are not followed out of it.
void openUp(const fs::path& folder, std::error_code& failure) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, failure);
    for (fs::directory_iterator entry(folder, failure); !failure && entry != fs::directory_iterator();
         entry.increment(failure))
        if (entry->symlink_status(failure).type() == fs::file_type::directory) openUp(entry->path(), failure);
}

} // namespace

ScratchFolder::ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "veltrinox-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch folder");
    folder = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code failure;
    if (fs::symlink_status(folder, failure).type() == fs::file_type::not_found) return; // a test took it away itself
    openUp(folder, failure);
    if (!failure) fs::remove_all(folder, failure);
    if (failure) ADD_FAILURE() << "cannot remove the scratch folder " << folder.string() << ": " << failure.message();
}

ScratchHome::ScratchHome() {
    setenv("HOME", path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", path().c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "DISPLAY",
                             "WAYLAND_DISPLAY", "PULSE_SERVER"})
        unsetenv(name);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("JACK_DEFAULT_SERVER", "veltrinox-none", 1);
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void store(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

CommandResult run(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    for (int c = 0; (c = std::fgetc(pipe)) != EOF;) result.output += char(c);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

} // namespace test
