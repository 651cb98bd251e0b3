// What the library's menus offer, and the ids they answer with.
#pragma once

#include "editor/library/BrowserList.h"
#include "editor/library/Shelves.h"
#include "platform/MenuItem.h"

namespace editor {

using Menu = std::vector<MenuItem>;

/// The shelves that hold presets. An id is `firstId` plus the shelf's place among all of them.
Menu shelvesToShare(const std::vector<Shelf>& shelves, int firstId);

/// An id is one more than the place in the list's categories.
Menu collectionMenu(const BrowserList& list);

/// Every preset there is, and the sharing commands.
struct QuickMenu {
    static constexpr int kFirstFactory = 1; ///< plus the row of kPresets
    static constexpr int kFirstShelf = 8000;
    static constexpr int kShare = 9001, kCopy = 9002, kPaste = 9003, kAdd = 9004, kOpenFolder = 9005;
    static constexpr int kFirstFile = 10000;

    /// The check marks lead to the factory preset of the sound's name or, if there is none, to its file.
    QuickMenu(const std::string& soundName, std::string presetPath);

    std::vector<Shelf> shelves = library();
    std::vector<std::string> files; ///< in the order of their ids
    Menu entries;

private:
    MenuItem categoryEntry(engine::Category category);
    MenuItem shelfEntry(std::wstring title, const Shelf& shelf);

    int currentRow;
    std::string currentPath;
};

/// The categories to save into.
struct SaveMenu {
    static constexpr int kNewCategory = 1, kElsewhere = 2, kFirstCategory = 100;

    explicit SaveMenu(const std::string& currentCategory);

    std::vector<std::string> categories; ///< in the order of their ids
    Menu entries;
};

/// The menu of a row in the browser. Only the user's own presets can be given other tags.
namespace tag_menu {

inline constexpr int kFavourite = 1, kSequence = 2, kShowFile = 3;
inline constexpr int kFirstRole = 100, kFirstStyle = 200, kFirstLike = 300;

Menu entries(const BrowserList::Row& row);
/// The tags once the entry of a tag has been picked.
engine::Tags changed(engine::Tags tags, int id);

} // namespace tag_menu
} // namespace editor
