// Reads the files of data/phrases/ into songs.
#pragma once

#include "tools/pack-phrases/Song.h"

#include <filesystem>
#include <string_view>

namespace phrases {

struct Songbook {
    std::vector<Song> songs;
    std::vector<std::string> complaints; ///< "file:line: what is wrong"; with any, the songs are incomplete

    /// Adds the songs of one style's text.
    void read(std::string_view text, const std::string& fileName, int genre, int style);

    /// Reads every style in table order, each from the file named after it: "hip-hop/west-coast.txt".
    void readFolder(const std::filesystem::path& folder);
};

/// The whole file, or nothing if it cannot be read.
std::string contentsOf(const std::filesystem::path& file);

} // namespace phrases
