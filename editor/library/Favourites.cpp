/*
 * Keeps the starred keys in memory and in a file, which toggle() rewrites as a whole. That is why
 * read() reports whether the list now matches the file: writing after a failed reading would wipe
 * out the stars that could not be read.
 */
#include "editor/library/Favourites.h"

#include "engine/text/Text.h"
#include "platform/Files.h"

#include <algorithm>
#include <filesystem>

namespace editor {
namespace {

namespace fs = std::filesystem;

// 4 shifted by 20 bits is 4194304 bytes, or 4 MiB.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

bool isMissing(const std::string& path) {
    std::error_code ignored;
    return fs::status(path, ignored).type() == fs::file_type::not_found;
}

} // namespace

bool Favourites::read(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    // A missing file counts as an empty one and may be created later. After any other failure the
    // list in memory stays.
    if (!platform::readWholeFile(file, bytes, kLargestFile) && !isMissing(file)) return false;
    starred.clear();
    for (std::string_view line : engine::split(platform::asText(bytes), '\n')) {
        // Takes lines that end in CR LF as well, as the CR would otherwise become part of the key.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty() && starred.size() < limit) starred.emplace_back(line);
    }
    return true;
}

void Favourites::load(const std::string& file) {
    if (!read(file)) starred.clear();
}

bool Favourites::contains(std::string_view key) const {
    return std::ranges::find(starred, key) != starred.end();
}

void Favourites::toggle(const std::string& key, const std::string& file) {
    // The click means the opposite of the star that was shown, whatever the file has come to say since.
    const bool wanted = !contains(key);
    // May replace the whole list, so the key is looked for again afterwards. If another editor has
    // already made the same change, nothing is added twice or erased.
    const bool upToDate = read(file);
    const auto first = std::ranges::find(starred, key);
    if (wanted && first == starred.end())
        starred.push_back(key);
    else if (!wanted && first != starred.end())
        starred.erase(first);
    if (!upToDate) return;

    std::string text;
    for (const std::string& line : starred) text += line + '\n';
    platform::writeFile(file, platform::asBytes(text));
}

} // namespace editor
