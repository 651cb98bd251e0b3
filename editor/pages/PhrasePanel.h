// The phrase player's view on the Sequencer page, and the mode cards that lead to it and away.
#pragma once

#include "editor/Navigation.h"
#include "editor/pages/PhraseList.h"
#include "editor/pages/PhrasePreview.h"
#include "engine/phrases/ChopLink.h"

namespace editor {

class PhrasePanel {
public:
    PhrasePanel(Context context, Navigation& navigation, PhraseList& list);

    /// The three mode cards, the view's own buttons, and the power button while the view is open.
    void press(Button button);
    Item chopAt(Point at) const;
    /// True when the press is used up.
    bool chopDown(Point at, bool doubleClick);
    /// A turn of the wheel, which moves the list down by `rows` if the pointer is on it.
    void scroll(Point at, int rows);
    void chopKey(SearchKey key);

    /// While the view is shown: follows the search field, the playhead and the transport. True for a whole frame.
    bool poll();
    /// Takes the phrase settings from the instrument, after the sound was replaced.
    void followSound();
    /// Ends a preview whose time is up.
    void tick() { preview.tick(); }
    /// The editor is closing: ends the preview and stops the transport.
    void shutDown() { deck(engine::ChopCommand::Stop); }

private:
    void switchPlayer(bool on);
    void leaveFor(Button card);
    void chopChoose(int item);
    void clickPhrase(int row, bool doubleClick);
    void chopStep(int direction);
    void audition(int row);
    void moveList(int lines);
    void deck(engine::ChopCommand command);
    void toggleFlair();
    void rollFlair();
    void toPianoRoll();

    Context context;
    Navigation& navigation;
    PhraseList& list;
    engine::ChopSettings& chops = list.chops();
    PhrasePreview preview{context};
    float playheadShown = -2;
    std::optional<engine::ChopDeck> playStateShown;
};

} // namespace editor
