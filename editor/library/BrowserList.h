// What the browser lists.
#pragma once

#include "engine/presets/Browse.h"

#include <vector>

namespace editor {

struct BrowserList {
    /// In `categories` the user's own come after "all" and the factory's.
    static constexpr int kFirstOwnCategory = 2;

    struct Row {
        std::string name;
        engine::Tags tags;
        int category = 0;
        bool favourite = false;
    };

    /// For each tag, how many presets it would let through.
    struct FacetCounts {
        std::array<int, engine::kCategories.size()> roles{};
        std::array<int, engine::kStyles.size()> styles{};
        std::array<int, engine::kLikes.size()> likes{};
    };

    std::vector<Row> rows;
    std::vector<int> found; ///< the rows that pass the filter, in the order shown
    std::vector<std::string> categories;
    int category = 0; ///< the one shown; 0 for all
    engine::BrowseFilter filter;
    int currentRow = -1; ///< this and the next are places in `found`
    int topRow = 0;
    FacetCounts facetCounts;

    bool narrowed() const { return category != 0 || filter != engine::BrowseFilter{}; }
};

} // namespace editor
