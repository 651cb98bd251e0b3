/*
 * Keeps the rows of the phrase table that pass the filters, the search and the favourites switch,
 * and the window of lines shown from them. `listed` holds table rows in table order, while
 * settings.listPosition counts places in `listed`; the two must not be mixed up. Whatever changes
 * a filter, the query or the favourites has to rebuild `listed` through chopRefilter(). Changes to
 * the settings stay in this copy until pushChops() publishes them.
 */
#include "editor/pages/PhraseList.h"

#include "editor/layout/ListLayout.h"
#include "editor/library/Folders.h"
#include "editor/pages/PhraseMenus.h"
#include "editor/poll/Update.h"
#include "engine/phrases/ChopTable.h"
#include "engine/sound/Instrument.h"
#include "engine/text/Text.h"

#include <filesystem>

namespace editor {
namespace {

using engine::Chop;

constexpr Box kSearchBox{86, 460, 190, 26};

const Chop& chopIn(int row) {
    return engine::kChops[static_cast<std::size_t>(row)];
}

bool passesFilters(const Chop& phrase, const engine::ChopSettings& chops) {
    // A negative filter lets everything pass. The three filters must agree, so a phrase of the
    // right genre but another role is left out.
    const auto lets = [](int filter, int value) { return filter < 0 || filter == value; };
    return lets(chops.genreFilter, phrase.genre) && lets(chops.styleFilter, phrase.style) &&
           lets(chops.roleFilter, static_cast<int>(phrase.role));
}

/// The query is one piece of text in lower case, not a set of words.
bool matches(const Chop& phrase, const std::string& query) {
    if (query.empty()) return true;
    // Name, style and genre are joined by spaces, so a query may run from the end of one into the
    // next. The caller has already put the query in lower case.
    const std::string text = std::string(phrase.name) + ' ' + engine::kChopSubNames[phrase.genre][phrase.style] + ' ' +
                             engine::kChopGenreNames[phrase.genre];
    return engine::lowerAscii(text).find(query) != std::string::npos;
}

} // namespace

PhraseList::PhraseList(Context base) : context(base) {
    loadChopFavs();
    followSound();
}

std::string PhraseList::chopFavFile() {
    return std::filesystem::path(presetFolder()).parent_path() / "Klendrum favourites.txt";
}

void PhraseList::loadChopFavs() {
    chopFavs.load(chopFavFile());
}

void PhraseList::pushChops() {
    context.instrument.phrases.publish(settings);
    context.host.stateChanged();
    context.surface.repaint();
}

void PhraseList::followSound() {
    settings = context.instrument.phrases.settings();
    chopRefilter();
}

void PhraseList::chopRefilter() {
    const std::string query = engine::lowerAscii(chopQuery);
    listed.clear();
    for (int row = 0; row < engine::kChopCount; ++row)
        if (passesFilters(chopIn(row), settings) && (!favouritesOnly || isFavourite(row)) &&
            matches(chopIn(row), query))
            listed.push_back(row);
    // Moving by 0 lines keeps the position but pulls it back when the new list is too short for
    // it.
    scroll(0);
}

void PhraseList::refilterFromTop() {
    settings.listPosition = 0;
    chopRefilter();
}

std::optional<int> PhraseList::phraseOnLine(int line) const {
    const int place = settings.listPosition + line;
    if (line < 0 || line >= kPhraseList.lines || place >= std::ssize(listed)) return {};
    return listed[static_cast<std::size_t>(place)];
}

std::optional<int> PhraseList::chosenPlace() const {
    const auto found = std::ranges::find(listed, settings.phrase);
    if (found == listed.end()) return {};
    return static_cast<int>(found - listed.begin());
}

void PhraseList::scroll(int lines) {
    // With 30 phrases and a window of 10 lines, the last top is 20. A list shorter than the window
    // stays at 0.
    const int lastTop = std::max(0, static_cast<int>(listed.size()) - kPhraseList.lines);
    settings.listPosition = std::clamp(settings.listPosition + lines, 0, lastTop);
}

void PhraseList::scrollTo(int place) {
    // Moves no further than needed: a place above the window becomes its first line, one below
    // becomes its last, and one inside leaves the list still.
    settings.listPosition = std::clamp(settings.listPosition, place - kPhraseList.lines + 1, place);
}

std::optional<int> PhraseList::showNeighbour(int direction) {
    if (listed.empty()) return {};
    const auto count = static_cast<int>(listed.size());
    // When the chosen phrase is not listed, down begins at the first entry (-1 + 1) and up at the
    // last (count - 1). Adding the count below keeps the remainder from going negative: from place
    // 0 of 5, up gives (0 - 1 + 5) % 5 = 4.
    const int beforeTheEnd = direction > 0 ? -1 : count;
    const int place = (chosenPlace().value_or(beforeTheEnd) + direction + count) % count;
    scrollTo(place);
    return listed[static_cast<std::size_t>(place)];
}

void PhraseList::chopFilterMenu(Button button, const Box& under) {
    if (!chooseFilter(context.dialogs, button, under, settings)) return;
    refilterFromTop();
    // The chosen phrase is brought back into view if it passed the new filter. Publishing comes
    // last, so that it includes the filter and the final position.
    scrollTo(chosenPlace().value_or(0));
    pushChops();
}

void PhraseList::chopSearch() {
    context.surface.searchStart(chopQuery, kSearchBox);
}

bool PhraseList::followSearch() {
    if (!update(chopQuery, context.surface.searchText())) return false;
    refilterFromTop();
    return true;
}

void PhraseList::toggleFavsOnly() {
    favouritesOnly = !favouritesOnly;
    refilterFromTop();
}

bool PhraseList::isFavourite(int row) const {
    // Favourites go by name, not by row, so they do not depend on the order of the table.
    return chopFavs.contains(chopIn(row).name);
}

void PhraseList::toggleChopFav(int row) {
    chopFavs.toggle(chopIn(row).name, chopFavFile());
    // The position is kept, not reset to the top, so the list does not jump under the pointer.
    chopRefilter();
    context.surface.repaint();
}

} // namespace editor
