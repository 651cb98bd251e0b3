/*
 * Finds the product's folders under Documents and lists what is in a folder. filesIn() and
 * foldersIn() only choose the text for an entry; listing() does the walking, limiting and sorting
 * for both. Errors do not throw there but end the list early, so a folder that cannot be opened
 * gives an empty one.
 */
#include "editor/library/Folders.h"

#include "engine/text/Text.h"
#include "platform/Services.h"

#include <algorithm>
#include <filesystem>

namespace editor {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostFiles = 1000;
constexpr std::size_t kMostFolders = 200;

/// What `textOf` makes of a folder's entries, less the empty texts, up to the first error. Case only breaks ties.
template <class TextOf> std::vector<std::string> listing(const std::string& folder, std::size_t most, TextOf textOf) {
    std::vector<std::pair<std::string, std::string>> keyed;
    std::error_code error;
    // Only texts that are kept count towards `most`. The limit applies before the sorting, so in a
    // larger folder the order of the file system decides which ones are kept.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end && keyed.size() < most;
         entry.increment(error))
        if (const std::string text = textOf(*entry); !text.empty()) keyed.emplace_back(engine::lowerAscii(text), text);
    // Pairs compare by the lowered text first: "Bass" and "bass" come together, ahead of "Lead",
    // and the original text then puts "Bass" first.
    std::ranges::sort(keyed);

    std::vector<std::string> texts;
    texts.reserve(keyed.size());
    for (auto& [key, text] : keyed) texts.push_back(std::move(text));
    return texts;
}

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
    return listing(folder, kMostFiles, [&](const fs::directory_entry& entry) {
        return engine::lowerAscii(entry.path().extension().string()) == extension ? entry.path().string() : "";
    });
}

std::vector<std::string> foldersIn(const std::string& folder) {
    return listing(folder, kMostFolders, [](const fs::directory_entry& entry) {
        std::error_code ignored;
        return entry.is_directory(ignored) ? entry.path().filename().string() : "";
    });
}

std::string stem(const std::string& path, std::size_t limit) {
    // A limit of 16 leaves at most 15 bytes. The limit must be at least 1, since 0 - 1 would wrap
    // around to a huge size.
    return std::string(engine::cutAtCharacter(fs::path(path).stem().string(), limit - 1));
}

} // namespace editor
