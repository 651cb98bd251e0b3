/*
 * Holds which page and page options are chosen, together with the layout built from them and from
 * a few settings of the sound. A change of page first ends what belongs to the old page, then
 * stores the new one and lays out again. The lit tab is kept apart from the shown page, so closing
 * an overlay can return to it.
 */
#include "editor/Navigation.h"

#include "controls/Controls.h"
#include "editor/pages/MorphSource.h"
#include "editor/pages/PhraseList.h"
#include "engine/sound/Instrument.h"

namespace editor {
namespace {

SoundForm formOf(const engine::Instrument& sound) {
    // moved() compares just these three values with the ones the layout was built for. A further
    // setting that shapes the layout has to be added here, or its change goes unnoticed.
    return {.slotOrder = sound.effects.order.load(),
            .delaySoft = sound.choice<engine::DelayFilter>(Param::DelayFilter) == engine::DelayFilter::Soft,
            .arpLayout = sound.isOn(Param::SequencerMode)};
}

} // namespace

Navigation::Navigation(Context base, const Mirror& values, PointerState& pointerState, MorphSource& morphSource,
                       PhraseList& phraseList)
    : context(base), mirror(values), pointer(pointerState), morph(morphSource),
      phrases(phraseList), choices{.phraseView = base.instrument.phrases.settings().on != 0,
                                   .insideFL = base.host.insideFL()},
      laidOut(editor::layout(formOf(base.instrument), choices)) {}

Showing Navigation::showing() const {
    return {choices, context.surface.keyboardShown(), context.host.standalone(), morph.excerptMovable()};
}

void Navigation::go(EditorPage mainPage) {
    tab = mainPage;
    close();
}

void Navigation::open(EditorPage overlay) {
    leavePage();
    enter(overlay);
}

void Navigation::close() {
    leavePage();
    enter(tab);
}

void Navigation::leavePage() {
    morph.stopRecording(false);
    context.instrument.effects.compressor.solo = engine::Compressor::kNoSolo;
    controls::state().learnTarget = controls::kNoTarget;
    context.surface.searchEnd();
}

void Navigation::enter(EditorPage page) {
    choices.page = page;
    relayout();
    if (showing().phrases()) phrases.chopSearch();
}

void Navigation::showLfo(int lfo) {
    choices.lfoShown = lfo;
    relayout();
}

void Navigation::selectEqPoint(int point) {
    if (point == choices.eqPoint) return;
    choices.eqPoint = point;
    relayout();
}

// The page stays, so leavePage() is not run: a solo or recording goes on and only the search ends.
void Navigation::showPhrases(bool shown) {
    choices.phraseView = shown;
    context.surface.searchEnd();
    enter(choices.page);
}

void Navigation::relayout() {
    laidOut = editor::layout(formOf(context.instrument), choices);
    // What was hovered belongs to the old layout and may no longer be there.
    pointer.hovered = {};
    context.surface.repaint();
}

bool Navigation::moved() const {
    return formOf(context.instrument) != laidOut.builtFor;
}

bool Navigation::reorder() {
    if (pointer.pressed || !moved()) return false;
    relayout();
    return true;
}

} // namespace editor
