// The editor's copy of the phrase settings, and the list of phrases that pass its filters.
#pragma once

#include "editor/Context.h"

namespace editor {

class PhraseList {
public:
    explicit PhraseList(Context /*context*/) {}

    /// The row of engine::kChops on a line of the list, counted from the first one shown.
    std::optional<int> phraseOnLine(int /*line*/) const { return {}; }
    /// Opens the search field.
    void chopSearch() {}
};

} // namespace editor
