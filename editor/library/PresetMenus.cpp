/*
 * Builds the preset menus as trees of entries, and turns a picked tag entry back into a set of
 * tags. Callers find what was picked by subtracting the base of an id's range, so the ranges must
 * not overlap, and the lists kept beside the entries must grow in step with them. Check marks
 * travel upwards as submenus are filled from the inside out. The quick menu lists the disk once,
 * while it is built, and its shelf and file ids refer to that listing.
 */
#include "editor/library/PresetMenus.h"

#include "editor/Dialogs.h"
#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "platform/WideText.h"

namespace editor {
namespace {

using engine::Category;
using platform::wideText;

/// Adds an entry to a submenu, which is checked as soon as anything in it is.
void addTo(MenuItem& parent, MenuItem entry) {
    parent.checked |= entry.checked;
    parent.children.push_back(std::move(entry));
}

// The genre "House" gives "House" and "House Sequences"; no genre gives "Sounds" and "Sequences".
// A title is never empty.
std::wstring groupTitle(const std::wstring& genre, bool sequenced) {
    if (genre.empty()) return sequenced ? L"Sequences" : L"Sounds";
    return sequenced ? genre + L" Sequences" : genre;
}

/// A category's factory presets: two submenus for each genre, with a line between genres.
Menu factoryGroups(Category category, int currentRow) {
    Menu groups;
    std::wstring lastGenre;
    // Groups are only ever extended at the end, so presets of one genre and kind have to be
    // neighbours in this order. A stray one would open a second submenu with the same title.
    for (const int row : engine::Instrument::presetOrder()) {
        const engine::Preset& preset = engine::kPresets[static_cast<std::size_t>(row)];
        if (preset.category != category) continue;
        const std::wstring genre = wideText(preset.genre ? preset.genre : "");
        const std::wstring title = groupTitle(genre, preset.sequenced);
        // The check for an empty menu keeps a line from coming first, when the first genre differs
        // from the initial empty one.
        if (genre != lastGenre && !groups.empty()) groups.push_back(menuSeparator());
        if (groups.empty() || groups.back().text != title) groups.push_back(submenu(title, {}));
        addTo(groups.back(), {QuickMenu::kFirstFactory + row, wideText(preset.name), row == currentRow});
        lastGenre = genre;
    }
    return groups;
}

// Takes the checked tags as bits, so that one function serves both the single choices (role, like)
// and the styles, of which several can be set.
MenuItem tagEntries(std::wstring title, std::span<const char* const> names, int firstId, std::uint32_t checkedBits) {
    Menu tags;
    for (const char* name : names) {
        const auto tag = static_cast<int>(tags.size());
        tags.push_back({firstId + tag, wideText(name), (checkedBits & engine::tagBit(tag)) != 0});
    }
    return submenu(std::move(title), std::move(tags));
}

} // namespace

// Empty shelves are skipped but still counted: with 3, 0 and 2 files, the entries get firstId and
// firstId + 2. The id therefore indexes the vector passed in, not the menu.
Menu shelvesToShare(const std::vector<Shelf>& shelves, int firstId) {
    Menu entries;
    for (std::size_t i = 0; i < shelves.size(); ++i)
        if (!shelves[i].files.empty()) entries.push_back({firstId + static_cast<int>(i), wideText(shelves[i].name)});
    return entries;
}

Menu collectionMenu(const BrowserList& list) {
    Menu entries;
    for (int index = 0; index < std::ssize(list.categories); ++index) {
        // The line falls after the first of the user's own categories, which sets that one apart
        // from those that follow.
        if (index == BrowserList::kFirstOwnCategory + 1) entries.push_back(menuSeparator());
        entries.push_back({index + 1, wideText(list.collectionTitle(index)), index == list.category});
    }
    return entries;
}

QuickMenu::QuickMenu(const std::string& soundName, std::string presetPath)
    : currentRow(engine::presetNamed(soundName)), currentPath(std::move(presetPath)) {
    // Init compares the name itself, because a currentRow of 0 also stands for a sound that
    // matches no factory preset.
    entries = {{kFirstFactory, L"Init", soundName == "Init"}, menuSeparator()};
    for (std::size_t category = 0; category < engine::kCategories.size(); ++category)
        entries.push_back(categoryEntry(static_cast<Category>(category)));
    entries.push_back(menuSeparator());
    // Shelves named like a factory category were already placed inside it by categoryEntry.
    // Listing them here too would give their files a second set of ids.
    for (const Shelf& shelf : shelves)
        if (builtIn(shelf.name) == Category::None) entries.push_back(shelfEntry(wideText(shelf.name), shelf));

    MenuItem shareCategory = submenu(L"Share a category as a file", shelvesToShare(shelves, kFirstShelf));
    shareCategory.disabled = shareCategory.children.empty();
    entries.insert(entries.end(), {menuSeparator(),
                                   {kShare, L"Share this preset as a file..."},
                                   shareCategory,
                                   {kCopy, L"Copy preset as text"},
                                   {kPaste, L"Paste preset from text"},
                                   {kAdd, L"Add presets from a file..."},
                                   {kOpenFolder, L"Open the presets folder"}});
}

MenuItem QuickMenu::categoryEntry(Category category) {
    MenuItem entry = submenu(wideText(engine::kCategories[static_cast<std::size_t>(category)]), {});
    // The separators between genres pass through addTo as well; being unchecked, they leave the
    // parent's mark alone.
    for (MenuItem& group : factoryGroups(category, currentRow)) addTo(entry, std::move(group));
    for (const Shelf& shelf : shelves) {
        if (builtIn(shelf.name) != category || shelf.files.empty()) continue;
        addTo(entry, menuSeparator());
        addTo(entry, shelfEntry(L"Your own", shelf));
    }
    return entry;
}

MenuItem QuickMenu::shelfEntry(std::wstring title, const Shelf& shelf) {
    MenuItem entry = submenu(std::move(title), {});
    for (const std::string& path : shelf.files) {
        // The id is taken before the path is stored, so files[id - kFirstFile] is the path: the
        // first file gets 10000, the next 10001. File ids form the last range because their number
        // has no limit here.
        const int id = kFirstFile + static_cast<int>(files.size());
        // A sound with a factory preset's name is marked there instead, even if its path matches
        // this file.
        addTo(entry, {id, wideText(listedName(path)), currentRow == 0 && path == currentPath});
        files.push_back(path);
    }
    // Reached for shelves outside the factory categories, since categoryEntry leaves empty ones
    // out. The disabled entry keeps the submenu from being blank.
    if (shelf.files.empty())
        addTo(entry, {.text = shelf.name == kMyPresets ? L"Use Save to add one" : L"Empty", .disabled = true});
    return entry;
}

SaveMenu::SaveMenu(const std::string& currentCategory) {
    const auto offer = [&](const std::string& name) {
        // The id comes from the number of categories so far, not of entries, so separators do not
        // shift it: "My presets" is 100 and the first factory category 101.
        entries.push_back(
            {kFirstCategory + static_cast<int>(categories.size()), wideText(name), name == currentCategory});
        categories.push_back(name);
    };
    offer(kMyPresets);
    entries.push_back(menuSeparator());
    for (const char* name : engine::kCategories) offer(name);
    entries.push_back(menuSeparator());
    for (const Shelf& shelf : library())
        if (shelf.name != kMyPresets && builtIn(shelf.name) == Category::None) offer(shelf.name);
    // Without categories of the user's own, the line after the factory ones is still last, and a
    // second would double it.
    if (!entries.back().separator) entries.push_back(menuSeparator());
    entries.push_back({kNewCategory, L"New category..."});
    entries.push_back({kElsewhere, L"Save as a file somewhere else..."});
}

Menu tag_menu::entries(const BrowserList::Row& row) {
    const MenuItem favourite{kFavourite, row.isFav ? L"Remove from favourites" : L"Add to favourites"};
    if (row.preset != 0) return {favourite};
    return {favourite,
            menuSeparator(),
            tagEntries(L"Role", engine::kCategories, kFirstRole, tagBit(row.tags.role)),
            tagEntries(L"Style", engine::kStyles, kFirstStyle, row.tags.styles),
            tagEntries(L"Sounds like", engine::kLikes, kFirstLike, tagBit(row.tags.like)),
            {kSequence, L"Plays a sequence", row.tags.sequence},
            menuSeparator(),
            {kShowFile, L"Show the file"}};
}

// The ranges are tested from the highest down, so each test needs only a lower bound: 203 is not a
// like, so it flips style 3. Every id below kFirstRole flips the sequence tag, so the caller has
// to deal with kFavourite and kShowFile itself.
engine::Tags tag_menu::changed(engine::Tags tags, int id) {
    if (id >= kFirstLike) {
        const auto like = static_cast<engine::Like>(id - kFirstLike);
        // Picking the current like again removes it. A role has no such way back: picking it again
        // changes nothing.
        tags.like = like == tags.like ? engine::Like::None : like;
    } else if (id >= kFirstStyle) {
        tags.styles ^= engine::tagBit(id - kFirstStyle);
    } else if (id >= kFirstRole) {
        tags.role = static_cast<Category>(id - kFirstRole);
    } else {
        tags.sequence = !tags.sequence;
    }
    return tags;
}

} // namespace editor
