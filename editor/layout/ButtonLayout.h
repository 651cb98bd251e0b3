// Where the buttons lie and on which pages they exist.
#pragma once

#include "editor/layout/Layout.h"

namespace editor {

PerButton<Box> layoutButtons(const PageChoices& choices);

/// Everything that decides what is on show.
struct Showing {
    PageChoices choices;
    bool keyboardShown = false;
    bool standalone = false;
    bool excerptMovable = false; ///< the Morph source is a file longer than one excerpt

    constexpr bool phrases() const { return choices.page == EditorPage::Sequencer && choices.phraseView; }
    constexpr bool steps() const { return choices.page == EditorPage::Sequencer && !choices.phraseView; }
};

/// A button that is not visible is never hit.
bool visible(Button button, const Showing& showing);

} // namespace editor
