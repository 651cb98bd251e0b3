/*
 * Gathers the presets of the factory and of the user's shelves into rows and works out which of
 * them to show, in which order. buildRows() makes the rows, markFavourites() stars them, and
 * refilter() fills `found` with indices into them, along with the tag counts and the current row.
 * Those indices mean nothing once the rows are replaced, so buildRows() empties `found`, and
 * refilter() has to run after it.
 */
#include "editor/library/BrowserList.h"

#include "editor/layout/ListLayout.h"
#include "editor/library/Favourites.h"
#include "editor/library/Folders.h"
#include "editor/library/Shelves.h"
#include "engine/presets/Presets.h"
#include "engine/text/Text.h"

#include <filesystem>
#include <unordered_set>
#include <utility>

namespace editor {
namespace {

namespace fs = std::filesystem;
using engine::Category;
using engine::Facet;
using Row = BrowserList::Row;

void addFactoryRows(std::vector<Row>& rows) {
    // Row 0 of kPresets is left out, which frees 0 to mark a file in Row::preset.
    for (int preset = 1; preset < engine::presetCount(); ++preset) {
        const std::string name = engine::kPresets[static_cast<std::size_t>(preset)].name;
        rows.push_back({preset, "", name, engine::builtInTags(preset), BrowserList::kFactory, "Factory/" + name});
    }
}

/// A file's favourite key is its path from the presets folder, with links resolved. Resolving is slow, so the folder
/// is done once, and a file only when it is a link itself.
void addOwnRows(std::vector<Row>& rows, const Shelf& shelf, int category) {
    // The folder is taken from the first file, so there must be one.
    if (shelf.files.empty()) return;
    const fs::path root = presetFolder();
    std::error_code ignored;
    // For a file f in Presets/Mine this is "Mine", and the key becomes "Mine/f". For a file in the
    // presets folder itself it is ".", and lexically_normal() turns "./f" into "f".
    const fs::path folder = fs::relative(fs::path(shelf.files.front()).parent_path(), root, ignored);
    const Category role = builtIn(shelf.name);

    for (const std::string& path : shelf.files) {
        const auto stored = readPreset(path);
        // A file that cannot be read is listed all the same, without tags of its own. A role
        // stored in a file wins over that of its folder.
        engine::Tags tags = stored ? engine::parseTags(stored->meta.tags) : engine::Tags{};
        if (tags.role == Category::None) tags.role = role;
        const fs::path key = fs::is_symlink(path, ignored) ? fs::relative(path, root, ignored)
                                                           : (folder / fs::path(path).filename()).lexically_normal();
        rows.push_back({0, path, listedName(path), tags, category, key});
    }
}

void tally(std::span<int> counts, std::uint32_t tagBits) {
    // Adds one for each bit that is set: bits 101 raise counts 0 and 2.
    for (std::size_t tag = 0; tag < counts.size(); ++tag) counts[tag] += static_cast<int>(tagBits >> tag & 1);
}

/// Rows without a role come last.
auto rank(const Row& row) {
    // False sorts before true, which puts the rows without a role at the end. The view of the key
    // spares a copy at each comparison.
    return std::tuple{row.tags.role == Category::None, row.tags.role, std::string_view(row.sortKey)};
}

} // namespace

void BrowserList::buildRows() {
    // Kept by name, and before `categories` is replaced, because the place may change: a folder
    // chosen at 3 is at 4 once a new one is read before it. If the folder is gone, the choice
    // stays at kAll.
    const std::string chosenOwn = category > kFirstOwnCategory ? collectionTitle(category) : "";
    if (category > kFirstOwnCategory) category = kAll;
    categories = {"All", "Factory", kMyPresets};
    rows.clear();
    found.clear();

    addFactoryRows(rows);
    for (const Shelf& shelf : library()) {
        int collection = kFirstOwnCategory;
        if (shelf.name != kMyPresets && builtIn(shelf.name) == Category::None) {
            collection = static_cast<int>(categories.size());
            categories.push_back(shelf.name);
        }
        // A new folder may have moved the chosen one down the list.
        if (shelf.name == chosenOwn) category = collection;
        addOwnRows(rows, shelf, collection);
    }
    // Made once here, so that sorting need not lower the names at each refilter().
    for (Row& row : rows) row.sortKey = engine::lowerAscii(row.name);
}

void BrowserList::markFavourites(const Favourites& favourites) {
    // The views point into the strings of `favourites`, which do not change during this call.
    const std::unordered_set<std::string_view> starred(favourites.keys().begin(), favourites.keys().end());
    for (Row& row : rows) row.isFav = starred.contains(row.favKey);
}

void BrowserList::refilter(int preset, const std::string& presetPath) {
    // The search is the costly test and is the same for every facet, so it is made apart from the rest.
    engine::BrowseFilter choices = filter;
    const engine::BrowseFilter words{.search = std::exchange(choices.search, {})};

    found.clear();
    facetCounts = {};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const auto passes = [&](const engine::BrowseFilter& test, Facet leftOut = Facet::None) {
            return engine::browseMatch(row.name, row.tags, row.isFav, test, leftOut);
        };
        if ((category != kAll && category != row.category) || !passes(words)) continue;
        if (passes(choices)) found.push_back(static_cast<int>(i));
        // A facet is counted without its own choice but with all the others. With one role ticked,
        // the other roles thus still show how many presets they would give.
        if (passes(choices, Facet::Role)) tally(facetCounts.roles, tagBit(row.tags.role));
        if (passes(choices, Facet::Style)) tally(facetCounts.styles, row.tags.styles);
        if (passes(choices, Facet::Like)) tally(facetCounts.likes, tagBit(row.tags.like));
    }
    // Being stable, it leaves rows of equal role and name in the order of `rows`, with the
    // factory's first.
    std::ranges::stable_sort(found, {}, [&](int row) { return rank(rows[static_cast<std::size_t>(row)]); });

    currentRow = -1;
    // All factory rows have an empty path, so without a path the preset number has to decide. A
    // sound that is neither leaves currentRow at -1, as no factory row has number 0.
    for (int place = 0; place < count() && currentRow < 0; ++place)
        if (at(place).path == presetPath && (!presetPath.empty() || at(place).preset == preset)) currentRow = place;
    scrollTo(topRow);
}

std::string BrowserList::collectionTitle(int index) const {
    return index == kAll ? "All collections" : categories[static_cast<std::size_t>(index)];
}

void BrowserList::scrollTo(int top) {
    // With 20 lines, 50 rows allow a top of 0 to 30. With 12 rows the inner max() turns -8 into 0,
    // so the upper bound never falls below the lower.
    topRow = std::clamp(top, 0, std::max(0, count() - kPresetList.lines));
}

void BrowserList::bringCurrentIntoView() {
    // With 20 lines and the current row at 40, the top may be 21 to 40: 10 becomes 21, and 30
    // stays.
    if (currentRow >= 0) scrollTo(std::clamp(topRow, currentRow - kPresetList.lines + 1, currentRow));
}

} // namespace editor
