// A list of starred things, kept as a text file with one key a line. Its owner names the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

class Favourites {
public:
    /// Nothing is read until load(), and then at most `mostKeys`.
    explicit Favourites(std::size_t mostKeys) : limit(mostKeys) {}

    /// A file that is missing or cannot be read means no favourites.
    void load(const std::string& file);

    bool contains(std::string_view key) const;
    /// In the order of the file.
    const std::vector<std::string>& keys() const { return starred; }

    /// Sets or takes away one star. The file is read again first, so that stars set in another editor stay. When it
    /// cannot be read or written it is left alone, and the change lasts only until the next reading.
    void toggle(const std::string& key, const std::string& file);

private:
    /// False, with the list as it was, when there is a file that cannot be read.
    bool read(const std::string& file);

    std::size_t limit;
    std::vector<std::string> starred;
};

} // namespace editor
