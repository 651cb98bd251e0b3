/*
 * Paints the phrase player: the transport, the filters, the list of phrases, and the chosen phrase
 * with its picture, settings and flair. The settings held by the PhraseList feed nearly all of it,
 * while the deck's state and the playhead come from the instrument. The page lays down its plate
 * and controls first and paints the rest over them. The PhrasePicture is passed in because it
 * keeps its notes from one call to the next.
 */
#include "editor/pages/PhraseList.h"
#include "editor/paint/Lists.h"
#include "editor/paint/Pages.h"
#include "editor/paint/PhrasePicture.h"

#include "engine/phrases/ChopPass.h"
#include "engine/phrases/ChopScales.h"
#include "engine/sound/Instrument.h"

namespace editor::painting {
namespace {

using engine::Chop;
using engine::ChopDeck;
using engine::ChopSettings;

constexpr std::array<Labelled, 4> kSteppers{{{Button::PhrasePageUp, L"▲"},
                                             {Button::PhrasePageDown, L"▼"},
                                             {Button::PreviousPhrase, L"‹"},
                                             {Button::NextPhrase, L"›"}}};

const char* styleName(int genre, int style) {
    // Style numbers start again within each genre, so a style means nothing without its genre.
    // Neither index may be negative, as the cast would turn it into a huge one.
    return nameIn(engine::kChopSubNames[static_cast<std::size_t>(genre)], style);
}

void deckIcon(Easel& easel, Button id, Point centre, Tint ink) {
    const auto [x, y] = centre;
    if (id == Button::Play) easel.polygon({{x - 5, y - 7}, {x + 7, y}, {x - 5, y + 7}}, ink);
    // Two bars 4 wide with a gap of 4 between them: from x - 6 to x - 2, and from x + 2 to x + 6.
    if (id == Button::Pause)
        for (const float left : {x - 6, x + 2}) easel.fill({left, y - 7, 4, 14}, ink);
    if (id == Button::Stop) easel.fill(around(centre, 6), ink);
}

void deckButton(Painter& p, Button id, bool lit) {
    // button() makes this check for itself, but the icon is drawn separately and would be painted
    // even when the button was skipped.
    if (!p.needs(p.box(id))) return;
    p.button(id, L"", {.lit = lit});
    deckIcon(p, id, p.box(id).centre(), lit ? cOnAccent : cText);
}

void transport(Painter& p) {
    const ChopDeck deck = p.view.instrument.phrases.deck();
    deckButton(p, Button::Play, deck == ChopDeck::Playing);
    deckButton(p, Button::Pause, deck == ChopDeck::Paused);
    // Stop is a momentary action here: it has no lit state, even when the deck is neither playing
    // nor paused.
    deckButton(p, Button::Stop, false);
    p.button(Button::SaveMidi, L"Save as MIDI...");
    if (p.view.host.insideFL()) p.button(Button::ToPianoRoll, L"To piano roll");
}

void filters(Painter& p, const ChopSettings& chops) {
    const int genre = chops.genreFilter, style = chops.styleFilter, role = chops.roleFilter;
    p.drop(Button::GenreFilter, genre < 0 ? "All genres" : nameIn(engine::kChopGenreNames, genre));
    // A negative filter means no filter. A style is named only when a genre is chosen too, which
    // keeps a negative genre out of styleName().
    p.drop(Button::StyleFilter, genre < 0 || style < 0 ? "All styles" : styleName(genre, style));
    p.drop(Button::RoleFilter, role < 0 ? "All roles" : nameIn(engine::kChopRoleNames, role));
    favouritesButton(p, Button::FavouritePhrases, p.view.phrases.chopFavsOnly(), {18, 13.5f}, 6.5f);
}

void phraseLine(Painter& p, const Box& line, int row) {
    // `row` is the phrase's place in engine::kChops, not its line on the screen. The chosen phrase
    // and the favourites are kept by the same number, so they hold whatever the list shows.
    const Chop& phrase = engine::kChops[static_cast<std::size_t>(row)];
    const bool chosen = row == p.view.phrases.chops().phrase;
    listLine(p, line, {line.x + 12, line.y + 11}, chosen, p.view.phrases.isFavourite(row));
    p.text(phrase.name, {58, line.y, 186, line.h}, {13, cText, Align::Left, chosen});
    p.text(styleName(phrase.genre, phrase.style), {244, line.y, 170, line.h}, {11, cTextDim});
    p.text(counted(phrase.bars, "bar"), {414, line.y, 52, line.h}, {11, cTextDim});
    p.text(std::to_wstring(phrase.bpm), {464, line.y, 44, line.h}, {11, cTextDim, Align::Right});
}

void phraseList(Painter& p) {
    const PhraseList& list = p.view.phrases;
    const auto entries = static_cast<int>(list.chopList().size());
    p.fill(kPhraseList.box, cDisplay);
    for (int line = 0; line < kPhraseList.lines; ++line)
        if (const std::optional<int> row = list.phraseOnLine(line)) phraseLine(p, kPhraseList.line(line), *row);
    listEnds(p, kPhraseList, entries, list.chops().listPosition,
             L"Nothing matches. Choose All in a filter, or clear the search.");
    p.text(L"Search", {32, 460, 52, 26}, {13, cTextDim});
    p.text(counted(entries, "phrase"), {282, 460, 138, 26}, {12, cTextDim});
}

void titleAndFacts(Easel& easel, const ChopSettings& chops) {
    const Chop& phrase = chopOf(chops);
    // This is a std::string so that the + chain joins text; two plain character pointers can't be
    // added.
    const std::string dot = " · ";
    const std::string facts = nameIn(engine::kChopGenreNames, phrase.genre) + dot +
                              styleName(phrase.genre, phrase.style) + dot +
                              nameIn(engine::kChopRoleNames, phrase.role) + dot + counted(phrase.bars, "bar") + dot +
                              "written at " + std::to_string(phrase.bpm) + " BPM" + dot +
                              nameIn(engine::kChopScaleNames, chopScale(chops, engine::ChopMood::None));
    easel.text(phrase.name, {540, 142, 456, 24}, {17, cText, Align::Left, kBold});
    easel.text(facts, {540, 166, 552, 18}, {12, cTextDim});
}

} // namespace

void chopDraw(Painter& p, PhrasePicture& picture) {
    const ChopSettings& chops = p.view.phrases.chops();
    p.overlay();
    // The power button reflects the phrase player's own switch, not the Sequencer parameter that
    // the step page shows on the same button.
    p.power(Button::SequencerPower, chops.on != 0);
    modeCards(p, Button::PhraseCard);
    transport(p);
    filters(p, chops);
    phraseList(p);
    p.buttons(kSteppers);

    titleAndFacts(p, chops);
    picture.chopPicture(p, chops, p.view.instrument.phrases.playhead());
    phraseSettings(p);
    flairGrid(p);
}

} // namespace editor::painting
