#include "editor/library/Folders.h"

#include "engine/text/Text.h"
#include "platform/Services.h"

#include <algorithm>
#include <filesystem>

namespace editor {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostFiles = 1000;

} // namespace

std::string productFolder(const std::string& name) {
    const fs::path folder = fs::path(platform::documents()) / "Veltrinox" / name;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

std::string presetFolder() {
    return productFolder("Presets");
}

std::vector<std::string> filesIn(const std::string& folder, const char* extension) {
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end && paths.size() < kMostFiles;
         entry.increment(error))
        if (engine::lowerAscii(entry->path().extension().string()) == extension) paths.push_back(entry->path());
    std::ranges::sort(paths, {}, [](const std::string& path) { return std::pair{engine::lowerAscii(path), path}; });
    return paths;
}

std::string stem(const std::string& path, std::size_t limit) {
    return std::string(engine::cutAtCharacter(fs::path(path).stem().string(), limit - 1));
}

} // namespace editor
