#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace test {

/// A new empty folder that goes, with all in it, when this does.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }
    std::string operator/(const std::string& name) const { return folder / name; }

private:
    std::filesystem::path folder;
};

/// Points HOME and the XDG folders at a scratch folder and hides the user's display and sound devices. Every test
/// program has one.
class ScratchHome : public ScratchFolder {
public:
    ScratchHome();
};

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file);
void store(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

struct CommandResult {
    int status = -1;
    std::string output;
};

/// Runs a shell command and collects its standard output.
CommandResult run(const std::string& command);

} // namespace test
