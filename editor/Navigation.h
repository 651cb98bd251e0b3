// Which page is shown, and the layout that goes with it.
#pragma once

#include "editor/Context.h"
#include "editor/layout/HitTest.h"

namespace editor {

class MorphSource;
class PhraseList;

class Navigation {
public:
    Navigation(Context context, const Mirror& mirror, PointerState& pointer, MorphSource& morph, PhraseList& phrases);

    EditorPage page() const { return choices.page; }
    /// The tab that is lit, and that an overlay page returns to.
    EditorPage mainPage() const { return tab; }
    bool phraseView() const { return choices.phraseView; }
    int lfoShown() const { return choices.lfoShown; }
    int eqPoint() const { return choices.eqPoint; }

    const Layout& layout() const { return laidOut; }
    /// By value: a menu hung from it may outlive the layout.
    Box box(Button button) const { return laidOut.buttons[button]; }
    Showing showing() const;
    HitTest hitTest() const { return {laidOut, mirror, showing()}; }

    /// Switches to a main page.
    void go(EditorPage mainPage);
    /// Lays a page over the main page, in place of any that lies there.
    void open(EditorPage overlay);
    /// Returns to the main page. What only lasts while a page is open ends: a recording, a solo, a teach, a search.
    void close();

    void showLfo(int lfo);
    void selectEqPoint(int point);
    /// Switches the Sequencer page between the steps and the phrase player, with its search field.
    void showPhrases(bool shown);

    void relayout();
    /// The sound no longer has the form that the layout was built for.
    bool moved() const;
    /// Lays out again if moved(), and says so. Under a held control this waits for the poll after the release.
    bool reorder();

private:
    void leavePage();
    void enter(EditorPage page);

    Context context;
    const Mirror& mirror;
    PointerState& pointer;
    MorphSource& morph;
    PhraseList& phrases;

    PageChoices choices;
    EditorPage tab = EditorPage::Synth;
    Layout laidOut;
};

} // namespace editor
