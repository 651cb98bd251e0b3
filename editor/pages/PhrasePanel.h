// The phrase player's view on the Sequencer page, and the mode cards that lead to it and away.
#pragma once

#include "editor/Navigation.h"
#include "editor/pages/PhraseList.h"

namespace editor {

class PhrasePanel {
public:
    PhrasePanel(Context /*context*/, Navigation& /*navigation*/, PhraseList& /*list*/) {}

    /// The three mode cards, the view's own buttons, and the power button while the view is open.
    void press(Button /*button*/) {}
    Item chopAt(Point /*at*/) const { return {}; }
    /// True when the press is used up.
    bool chopDown(Point /*at*/, bool /*doubleClick*/) { return false; }
    /// A turn of the wheel, which moves the list down by `rows` if the pointer is on it.
    void scroll(Point /*at*/, int /*rows*/) {}
    void chopKey(SearchKey /*key*/) {}

    /// While the view is shown: follows the search field, the playhead and the transport. True for a whole frame.
    bool poll() { return false; }
    /// Takes the phrase settings from the instrument, after the sound was replaced.
    void followSound() {}
    /// Ends a preview whose time is up.
    void tick() {}
    /// The editor is closing: ends the preview and stops the transport.
    void shutDown() {}
};

} // namespace editor
