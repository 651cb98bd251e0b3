// The user's folders under Documents, and the names of the files in them. Paths are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace editor {

/// A folder inside Documents/Veltrinox, created if it is missing. When that fails, using it will.
std::string productFolder(const std::string& name);
std::string presetFolder();

/// At most 1000 entries whose extension (given with its dot, in lower case) matches in any case, sorted by name.
std::vector<std::string> filesIn(const std::string& folder, const char* extension);
/// The names of at most 200 folders, or links to folders, in the same order.
std::vector<std::string> foldersIn(const std::string& folder);

/// The file's name without its extension, shorter than `limit` bytes and never cut inside a character.
std::string stem(const std::string& path, std::size_t limit);

} // namespace editor
