// Sounds on their way to and from other people: as a preset file, as a pack of a whole category, or as a line of text.
#pragma once

#include "editor/library/Browser.h"
#include "editor/library/Shelves.h"
#include "engine/presets/Pack.h"

namespace editor {

class Sharing {
public:
    Sharing(Context base, CurrentPreset& preset, Browser& list) : context(base), current(preset), browser(list) {}

    void sharePreset();
    void shareCategory(const Shelf& shelf);
    /// Asks which category first.
    void shareCategoryFromMenu(const Box& under);

    void copyText();
    void pasteText();

    /// Adds the preset or the pack in a file to the library, where it replaces nothing, and opens the first sound.
    void addFrom(const std::string& path);
    /// Asks which file first.
    void addFromPanel();

private:
    /// Writes a file and shows it to the user, or says `failure`.
    void handOver(const std::string& path, engine::ByteSpan file, const std::wstring& success, const wchar_t* failure);
    void addPack(const std::vector<engine::PackEntry>& entries, const std::string& category);
    void addPreset(const engine::Bytes& file, const std::string& path);

    Context context;
    CurrentPreset& current;
    Browser& browser;
};

} // namespace editor
