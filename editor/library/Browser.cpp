/*
 * Runs the preset browser page: events from the pointer, the keys and the buttons change the
 * filter or the current row of one BrowserList, and the rows that are tried load through
 * CurrentPreset. A refresh has steps that must keep their order. buildRows() reads the library and
 * leaves nothing found, refilter() works out what is found and where the current row is, and only
 * then can bringCurrentIntoView() scroll to it. open() keeps the sound from before, and Esc puts
 * it back through restore().
 */
#include "editor/library/Browser.h"

#include "editor/layout/ListLayout.h"
#include "editor/library/Folders.h"
#include "editor/library/PresetMenus.h"
#include "editor/poll/Update.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"

#include <filesystem>

namespace editor {
namespace {

constexpr Box kSearchBox{292, 100, 200, 28};
// Counted from the left edge of the list. A click inside it sets or takes away the star and does
// not load the row.
constexpr float kStarColumnWidth = 24;

// Flips the bit of the first tag whose box holds the point and tells whether there was one. As the
// bit is XORed, a second click on a tag takes the first one back.
bool toggleTag(std::uint32_t& mask, std::size_t tags, Box (*boxOf)(int), Point at) {
    for (int tag = 0; tag < static_cast<int>(tags); ++tag) {
        if (!boxOf(tag).contains(at)) continue;
        mask ^= engine::tagBit(tag);
        return true;
    }
    return false;
}

} // namespace

std::string Browser::favFile() {
    // The last part of the path is dropped, so ".../Veltrinox/Presets" gives
    // ".../Veltrinox/Favourites.txt". Asking for it also creates the presets folder, as
    // presetFolder() does.
    return std::filesystem::path(presetFolder()).parent_path() / "Favourites.txt";
}

void Browser::open() {
    navigation.close();
    // Must come before any row is tried. Assigning a whole Visit also sets undoStep to None, so
    // Esc cannot go back to a step of an earlier visit.
    visit = {context.instrument.save(), current.presetPath, current.soundTags};
    // Before buildRows(), which marks the rows from these keys; refilter() then needs the marks
    // when only favourites are wanted.
    loadFavs();
    buildRows();
    refilter();
    navigation.open(EditorPage::Browser);
    // bringCurrentIntoView() does nothing without a current row, and the list would stay where it
    // was last scrolled to.
    if (listed.currentRow < 0) listed.topRow = 0;
    listed.bringCurrentIntoView();
    context.surface.searchStart(listed.filter.search, kSearchBox);
}

void Browser::followLibrary() {
    if (shown()) buildRows();
    followSound();
}

void Browser::followSound() {
    if (!shown()) return;
    refilter();
    listed.bringCurrentIntoView();
}

bool Browser::poll() {
    if (!update(listed.filter.search, context.surface.searchText())) return false;
    filterChanged();
    return true;
}

void Browser::buildRows() {
    listed.buildRows();
    listed.markFavourites(favourites);
}

void Browser::refilter() {
    listed.refilter(current.factoryRow(), current.presetPath);
}

// The view goes to the top first and moves down only if the current row is further down than the
// page reaches. That row's place is not known until refilter() has run.
void Browser::filterChanged() {
    listed.topRow = 0;
    refilter();
    listed.bringCurrentIntoView();
}

// The order of the tests decides what a click means: first a tag, then the star of a row, then the
// row itself. A click on the page that hits none of them is still taken, but nothing has changed
// and nothing is repainted.
bool Browser::browserDown(Point at, bool doubleClick) {
    if (!Layout::plate.contains(at)) return false;
    if (toggleTagAt(at)) {
        filterChanged();
    } else if (const auto place = placeAt(at); !place) {
        return true;
    } else if (at.x < kPresetList.box.x + kStarColumnWidth) {
        toggleFav(listed.at(*place).favKey);
    } else {
        tryRow(*place);
        // Closing does not call restore(), so the sound just tried stays.
        if (doubleClick) navigation.close();
    }
    context.surface.repaint();
    return true;
}

bool Browser::browserRight(Point at) {
    if (!Layout::plate.contains(at)) return false;
    if (const auto place = placeAt(at)) {
        tagMenu(BrowserList::Row(listed.at(*place)), at); // a copy: the list may change under an open menu
        context.surface.repaint();
    }
    return true;
}

void Browser::scroll(Point at, int rows) {
    if (!kPresetList.box.contains(at)) return;
    listed.scrollTo(listed.topRow + rows);
    context.surface.repaint();
}

void Browser::searchKey(SearchKey key) {
    poll(); // the key may come hard on the heels of the last letter
    switch (key) {
    case SearchKey::Up: moveBy(-1); break;
    case SearchKey::Down: moveBy(1); break;
    case SearchKey::PageUp: moveBy(-kPresetList.lines); break;
    case SearchKey::PageDown: moveBy(kPresetList.lines); break;
    // Both keys close the page. They differ only in that Esc first brings back the sound from
    // before the visit.
    case SearchKey::Escape: restore(); [[fallthrough]];
    case SearchKey::Return: navigation.close(); break;
    }
    context.surface.repaint();
}

void Browser::chooseCollection() {
    const int id = context.dialogs.popup(collectionMenu(listed), navigation.box(Button::Collection));
    // Ids count from 1 and places from 0, so id 3 is categories[2], "My presets". Anything outside
    // the list leaves the filter as it is.
    if (id <= 0 || id > std::ssize(listed.categories)) return;
    listed.category = id - 1;
    filterChanged();
}

void Browser::chooseSequences() {
    // The place of an entry is cast to a SequenceChoice and back, so kSequenceChoices has to keep
    // the order of that enum.
    const auto choice = context.dialogs.menuAt(navigation.box(Button::PlayedOrSequences),
                                               {kSequenceChoices.begin(), kSequenceChoices.end()},
                                               static_cast<int>(listed.filter.sequences));
    if (!choice) return;
    listed.filter.sequences = static_cast<engine::SequenceChoice>(*choice);
    filterChanged();
}

void Browser::toggleFavouritesOnly() {
    listed.filter.favouritesOnly = !listed.filter.favouritesOnly;
    filterChanged();
}

void Browser::showAll() {
    // The search field has a text of its own, which the next poll() would compare with the emptied
    // filter, so it is cleared too.
    if (!context.surface.searchText().empty()) context.surface.searchStart("", kSearchBox);
    listed.filter = {};
    listed.category = BrowserList::kAll;
    followSound();
}

bool Browser::stepFound(int direction) {
    if (!listed.narrowed()) return false;
    // The page may be hidden, and its places are then out of date, because followSound() does
    // nothing while it is.
    refilter();
    if (listed.found.empty()) return false;
    const int place =
        current.stepped(listed.currentRow, direction, listed.count(), [&](int other) { return listed.at(other).path; });
    // Holds until the next refilter(), which goes back to the sound that is loaded. If place 4 is
    // playing and 5 is refused, the next step down starts from 4 again, and stepped() passes over
    // 5 and gives 6.
    listed.currentRow = place;
    if (!load(listed.at(place))) context.dialogs.message(kNotAPreset);
    return true;
}

bool Browser::toggleTagAt(Point at) {
    engine::BrowseFilter& filter = listed.filter;
    return toggleTag(filter.roles, engine::kCategories.size(), roleTagBox, at) ||
           toggleTag(filter.styles, engine::kStyles.size(), styleTagBox, at) ||
           toggleTag(filter.likes, engine::kLikes.size(), likeTagBox, at);
}

std::optional<int> Browser::placeAt(Point at) const {
    for (int line = 0; line < kPresetList.lines && listed.topRow + line < listed.count(); ++line)
        if (kPresetList.line(line).contains(at)) return listed.topRow + line;
    return {};
}

bool Browser::load(const BrowserList::Row& row) {
    // Factory rows are numbered from 1, so 0 can only mean a file. Only a file can fail to load.
    if (row.preset == 0) return current.tryOpen(row.path);
    current.preset(row.preset);
    return true;
}

void Browser::tryRow(int place) {
    // Moved before the load, so that a refused file still becomes the current row and the arrow
    // keys can go on past it.
    listed.currentRow = place;
    listed.bringCurrentIntoView();

    // Once the shared step has been undone or built upon, the sound that is playing needs a step of its own.
    Edits& edits = context.edits;
    // The first row tried finds undoStep at None and is not quiet. Once it has loaded, its step is
    // the newest, and the next row loads quietly for as long as that stays so.
    edits.setBrowseQuiet(visit.undoStep != SnapshotId::None && visit.undoStep == edits.newestSnapshot());
    const bool loaded = load(listed.at(place));
    edits.setBrowseQuiet(false);

    if (loaded)
        visit.undoStep = edits.newestSnapshot();
    else
        context.dialogs.message(kNotAPreset);
}

// Stops at the ends, where stepFound() wraps around. From place 3, a step of -10 gives 0. With no
// current row, a move down starts at the first row and a move up at the last.
void Browser::moveBy(int rows) {
    if (listed.found.empty()) return;
    const int last = listed.count() - 1;
    if (listed.currentRow >= 0)
        tryRow(std::clamp(listed.currentRow + rows, 0, last));
    else
        tryRow(rows > 0 ? 0 : last);
}

void Browser::restore() {
    // No row has loaded during this visit, so there is nothing to take back.
    if (visit.undoStep == SnapshotId::None) return;
    context.edits.apply(visit.keptSound, ModWheel::FromSound);
    context.edits.discard(visit.undoStep);
    // The path and the tags are kept apart from the bytes of the sound. Left as they were, they
    // would still belong to the row tried last, and the list would mark that one.
    current.presetPath = visit.keptPath;
    current.soundTags = visit.keptTags;
}

void Browser::loadFavs() {
    favourites.load(favFile());
}

// toggle() reads the file again, which may change the stars of other rows, so all are marked anew.
// The refilter() then drops a row that has lost its star while only favourites are shown.
void Browser::toggleFav(const std::string& key) {
    favourites.toggle(key, favFile());
    listed.markFavourites(favourites);
    refilter();
}

void Browser::tagMenu(const BrowserList::Row& row, Point at) {
    switch (const int id = context.dialogs.popupAt(tag_menu::entries(row), at)) {
    case 0: break;
    case tag_menu::kFavourite: toggleFav(row.favKey); break;
    case tag_menu::kShowFile: platform::revealFile(row.path); break;
    default: storeTags(row.path, tag_menu::changed(row.tags, id));
    }
}

void Browser::storeTags(const std::string& path, const engine::Tags& tags) {
    // The file is changed first, and the list follows only when that is done, so a failure leaves
    // the old tags in both.
    switch (retag(path, tags)) {
    case Retagged::Unreadable: return;
    case Retagged::NotAPreset: return context.dialogs.message(kNotAPreset);
    case Retagged::Unwritable:
        return context.dialogs.message(L"That preset could not be changed. Is its folder read-only?");
    case Retagged::Done: break;
    }
    // Changing the row in place saves reading the library again. Its new tags may move it or
    // filter it out, hence the refilter() at the end.
    for (BrowserList::Row& row : listed.rows)
        if (row.path == path) row.tags = tags;
    if (path == current.presetPath) current.soundTags = tags;
    refilter();
}

} // namespace editor
