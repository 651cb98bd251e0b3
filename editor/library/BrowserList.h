// What the browser lists: every preset there is, and those of them that pass the filter.
#pragma once

#include "engine/presets/Browse.h"

#include <vector>

namespace editor {

class Favourites;

/// By engine::SequenceChoice.
inline constexpr std::array kSequenceChoices{L"Played and sequences", L"Played only", L"Sequences only"};

struct BrowserList {
    /// Places in `categories`. The first of the user's own is "My presets", which takes in the folders that are named
    /// after a role.
    static constexpr int kAll = 0, kFactory = 1, kFirstOwnCategory = 2;

    struct Row {
        int preset = 0;   ///< a row of kPresets, or 0 for a file
        std::string path; ///< empty for a factory preset
        std::string name;
        engine::Tags tags;
        int category = kFactory;
        std::string favKey; ///< what the favourites file holds for it
        std::string sortKey{};
        bool isFav = false; ///< starred, as the favourites were last read
    };

    /// For each tag, how many presets it would let through.
    struct FacetCounts {
        std::array<int, engine::kCategories.size()> roles{};
        std::array<int, engine::kStyles.size()> styles{};
        std::array<int, engine::kLikes.size()> likes{};
    };

    /// Reads the whole library again. Until the next refilter() nothing is found.
    void buildRows();
    void markFavourites(const Favourites& favourites);
    /// Sorts by role, then by name. The current row is the file at `presetPath` or, with none, the factory's `preset`.
    void refilter(int preset, const std::string& presetPath);

    bool narrowed() const { return category != kAll || filter != engine::BrowseFilter{}; }
    std::string collectionTitle(int index) const;
    int count() const { return static_cast<int>(found.size()); }
    /// The row at a place in `found`.
    const Row& at(int place) const { return rows[static_cast<std::size_t>(found[static_cast<std::size_t>(place)])]; }

    /// As near to `top` as the ends of the list allow.
    void scrollTo(int top);
    /// Scrolls no further than it takes.
    void bringCurrentIntoView();

    std::vector<Row> rows;
    std::vector<int> found; ///< the rows that pass the filter, in the order shown
    std::vector<std::string> categories;
    int category = kAll; ///< the one shown
    engine::BrowseFilter filter;
    int currentRow = -1; ///< this and the next are places in `found`
    int topRow = 0;
    FacetCounts facetCounts;
};

} // namespace editor
