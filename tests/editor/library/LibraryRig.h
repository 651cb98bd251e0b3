// An editor over a library that the test stocks.
#pragma once

#include "editor/layout/ListLayout.h"
#include "editor/library/Folders.h"
#include "engine/presets/Presets.h"
#include "platform/WideText.h"
#include "tests/support/EditorRig.h"
#include "tests/support/Scratch.h"

#include <gmock/gmock.h>

namespace test {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

/// A preset file that can be told from others by its Sub Level.
inline engine::Bytes presetOf(const std::string& name, float mark, const std::string& tags = "",
                              const std::string& category = "") {
    const auto sound = std::make_unique<engine::Instrument>();
    // This name goes into the file, while shelve decides the file's own name, so the two may
    // differ.
    sound->setName(name);
    sound->setValue(Param::SubLevel, mark);
    return engine::presetFile(sound->save(), {category, "", "", tags});
}

/// The factory preset that the menu and the arrows begin with.
inline int firstFactoryRow() {
    return engine::Instrument::presetOrder().front();
}

inline std::string factoryName(int row) {
    // The row is an index into the table, not a place in the order of the menu.
    return engine::kPresets[std::size_t(row)].name;
}

inline std::string inPresets(const std::string& relative) {
    return editor::presetFolder() + "/" + relative;
}

// The file lies beside the preset folder, not in it, so libraryFiles does not list it.
inline std::string favouritesFile() {
    return fs::path(editor::presetFolder()).parent_path() / "Favourites.txt";
}

/// Puts "Category/Name" into the library and answers its path.
inline std::string shelve(const std::string& place, const engine::Bytes& file) {
    // Without a category the file lands in the preset folder itself, which the browser lists under
    // My presets.
    const fs::path path = inPresets(place + ".veltrinox");
    fs::create_directories(path.parent_path());
    store(path, file);
    return path;
}

inline std::string textOf(const std::string& file) {
    return std::string(engine::asText(bytesOf(file)));
}

/// Every file below a folder, by its path from there.
inline std::map<std::string, engine::Bytes> filesUnder(const fs::path& folder) {
    // A map sorts by path, which the directory iterator does not promise, so tests can compare the
    // names in order.
    std::map<std::string, engine::Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = bytesOf(entry.path());
    return files;
}

inline std::vector<std::string> libraryFiles() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : filesUnder(editor::presetFolder())) names.push_back(name);
    return names;
}

/// A menu's titles: "-" for a separator, "*" before a checked entry, brackets round a disabled one.
inline std::vector<std::string> outline(const std::vector<MenuItem>& menu) {
    std::vector<std::string> titles;
    for (const MenuItem& entry : menu) {
        const std::string title = (entry.checked ? "*" : "") + platform::utf8(entry.text);
        // A separator is told first, whatever else is set; an entry both checked and disabled
        // gives (*title).
        titles.push_back(entry.separator ? "-" : entry.disabled ? "(" + title + ")" : title);
    }
    return titles;
}

// The star sits 12 units in from the left edge of the line, at mid height.
inline editor::Point starOnLine(int line) {
    const editor::Box box = editor::kPresetList.line(line);
    return {box.x + 12, box.centre().y};
}

struct LibraryTest : EditorTest {
    const editor::BrowserList& list() const { return view().presets.browser.list(); }
    const editor::CurrentPreset& current() const { return view().presets.current; }
    // A status that is no longer live reads as empty.
    std::wstring status() const { return view().status.live() ? view().status.text() : L""; }
    float mark() const { return sound.value(Param::SubLevel); }
    // Counts lines on the screen, not rows: with the list scrolled to row 6, line(0) is row 6.
    static editor::Point line(int number) { return editor::kPresetList.line(number).centre(); }

    // Goes through the whole filtered list, including rows scrolled out of sight.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (int place = 0; place < list().count(); ++place) names.push_back(list().at(place).name);
        return names;
    }

    void pick(Button button, std::vector<std::wstring> titles) {
        // The titles have to be waiting when the button opens the menu.
        willPick(std::move(titles));
        press(button);
    }
    void pickOnLine(int number, std::vector<std::wstring> titles) {
        willPick(std::move(titles));
        rightClick(line(number));
    }
    // Leaves the browser open, so that a test can go on to use its rows.
    void browse(const std::wstring& collection) {
        press(Button::PresetName);
        pick(Button::Collection, {collection});
    }
    void search(const std::wstring& words) {
        window->search.value().text = words;
        // The text typed is taken up by a timer, which this tick stands in for.
        tick();
    }
    void saveAs(const std::wstring& category, const std::wstring& name) {
        // Save first asks for the category in a menu, then for the name.
        pick(Button::Save, {category});
        enter(name);
    }
};

} // namespace test
