// The editor's copy of the phrase settings, and the list of phrases that pass its filters.
#pragma once

#include "editor/Context.h"
#include "engine/phrases/Chop.h"

namespace editor {

class PhraseList {
public:
    explicit PhraseList(Context /*context*/) {}

    const engine::ChopSettings& chops() const { return settings; }
    /// The rows of engine::kChops that pass the filters.
    std::span<const int> chopList() const { return {}; }
    bool chopFavsOnly() const { return false; }
    bool isFavourite(int /*row*/) const { return false; }

    /// The row of engine::kChops on a line of the list, counted from the first one shown.
    std::optional<int> phraseOnLine(int /*line*/) const { return {}; }
    /// Opens the search field.
    void chopSearch() {}

private:
    engine::ChopSettings settings;
};

} // namespace editor
