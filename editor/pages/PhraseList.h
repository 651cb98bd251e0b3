// The editor's copy of the phrase settings, and the list of phrases that pass its filters.
//
// The filters and the list's position are among the settings, so a project comes back with the list as it was.
#pragma once

#include "editor/Context.h"
#include "editor/library/Favourites.h"
#include "engine/phrases/Chop.h"

namespace editor {

class PhraseList {
public:
    explicit PhraseList(Context context);

    const engine::ChopSettings& chops() const { return settings; }
    /// A change reaches the player with the next pushChops().
    engine::ChopSettings& chops() { return settings; }
    void pushChops();
    /// Takes the settings from the instrument.
    void followSound();

    /// The rows of engine::kChops that pass the filters.
    std::span<const int> chopList() const { return listed; }
    /// The row of engine::kChops on a line of the list, counted from the first one shown.
    std::optional<int> phraseOnLine(int line) const;
    /// Moves the list down, as far as it goes.
    void scroll(int lines);
    /// Scrolls to the phrase before (-1) or after (+1) the chosen one, around the ends, and answers its row.
    std::optional<int> showNeighbour(int direction);

    /// For the genre, style and role buttons.
    void chopFilterMenu(Button button, const Box& under);
    /// Opens the search field.
    void chopSearch();
    /// Filters by what the field holds now. True when that is new.
    bool followSearch();

    /// Beside the presets folder.
    static std::string chopFavFile();

    bool chopFavsOnly() const { return favouritesOnly; }
    void toggleFavsOnly();
    bool isFavourite(int row) const;
    void toggleChopFav(int row);

private:
    static constexpr std::size_t kMostFavourites = 2000;

    void loadChopFavs();
    void chopRefilter();
    void refilterFromTop();
    std::optional<int> chosenPlace() const;
    void scrollTo(int place);

    Context context;
    engine::ChopSettings settings;
    std::vector<int> listed;
    Favourites chopFavs{kMostFavourites};
    bool favouritesOnly = false;
    std::string chopQuery;
};

} // namespace editor
