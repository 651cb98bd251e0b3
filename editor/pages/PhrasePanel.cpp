/*
 * Turns presses, clicks, wheel turns and keys in the phrase view into changes of one set of phrase
 * settings, which the panel shares with the list by reference. A change is written into those
 * settings first and then sent on by the list's pushChops, while transport commands go straight to
 * the player's link. A held preview note lets a phrase be heard when the transport is not playing,
 * and paths that switch the player off end that note as well. The poll goes the other way and
 * repaints what the player reports back.
 */
#include "editor/pages/PhrasePanel.h"

#include "editor/layout/ListLayout.h"
#include "editor/pages/ClockSeed.h"
#include "editor/pages/PhraseExport.h"
#include "editor/pages/PhraseMenus.h"
#include "editor/poll/Update.h"
#include "engine/phrases/ChopPass.h"
#include "engine/sound/Instrument.h"

namespace editor {
namespace {

using engine::ChopCommand;
using namespace phrase_item;

// Cells are numbered row by row, a row for each part and four columns in it.
constexpr int kFlairCells = kFlairColumns * static_cast<int>(engine::kFlairParts.size());
// A press within this distance of a line's left edge hits the star, further right the phrase
// itself.
constexpr float kStarWidth = 24;

// Cell 6 is row 1, column 2. chopChoose splits the number the same way, so both must change
// together.
Box flairBox(int cell) {
    return flairCellBox(cell / kFlairColumns, cell % kFlairColumns);
}

} // namespace

PhrasePanel::PhrasePanel(Context base, Navigation& shown, PhraseList& phrases)
    : context(base), navigation(shown), list(phrases) {}

// Buttons are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
void PhrasePanel::press(Button button) {
    using enum Button;
    switch (button) {
    // The power button toggles: a player that is off is switched on, and any other state is
    // switched off.
    case SequencerPower: switchPlayer(chops.on == 0); break;
    case SequenceCard:
    case ArpeggiatorCard: leaveFor(button); break;
    case PhraseCard:
        switchPlayer(true);
        navigation.showPhrases(true);
        break;
    case SaveMidi: saveChopMidi(context, chops); break;
    case ToPianoRoll: toPianoRoll(); break;
    case GenreFilter:
    case StyleFilter:
    case RoleFilter: list.chopFilterMenu(button, navigation.box(button)); break;
    case FavouritePhrases: list.toggleFavsOnly(); break;
    case PhrasePageUp: moveList(-kPhraseList.lines); break;
    case PhrasePageDown: moveList(kPhraseList.lines); break;
    case PreviousPhrase: chopStep(-1); break;
    case NextPhrase: chopStep(1); break;
    case Flair: toggleFlair(); break;
    case RollFlair: rollFlair(); break;
    case Play:
        switchPlayer(true);
        deck(ChopCommand::Play);
        break;
    case Pause: deck(ChopCommand::Pause); break;
    case Stop: deck(ChopCommand::Stop); break;
    default: break;
    }
}
#pragma GCC diagnostic pop

// Without the player, the preview's key would sound as a plain long note.
void PhrasePanel::switchPlayer(bool on) {
    // Comes before the settings are pushed, so the held key is released while the player still
    // handles it.
    if (!on) preview.end();
    if (update(chops.on, int{on})) list.pushChops();
}

// Both other cards switch the phrase player off and write the sequencer's mode, 1 for the
// arpeggiator and 0 for the sequence. With the phrase view already closed there is no view to
// leave, so the page is only laid out again.
void PhrasePanel::leaveFor(Button card) {
    switchPlayer(false);
    context.edits.once(Param::SequencerMode, card == Button::ArpeggiatorCard ? 1 : 0);
    if (navigation.phraseView())
        navigation.showPhrases(false);
    else
        navigation.reorder();
}

// Finds what lies under a point as a single number: a base for the kind of item plus its position
// within that kind. An empty item means that nothing was hit.
Item PhrasePanel::chopAt(Point at) const {
    for (int setting = 0; setting < kPhraseSettings; ++setting)
        if (phraseSettingBox(setting).contains(at)) return Item::phrase(kFirstSetting + setting);
    for (int cell = 0; cell < kFlairCells; ++cell)
        if (flairBox(cell).contains(at)) return Item::phrase(kFirstFlair + cell);
    // Ends at the first line without a phrase, so empty lines below a short list cannot be hit.
    for (int line = 0; list.phraseOnLine(line); ++line)
        if (const Box box = kPhraseList.line(line); box.contains(at))
            return Item::phrase((at.x < box.x + kStarWidth ? kFirstStar : kFirstRow) + line);
    return {};
}

// Tells the kinds of item apart by taking away each base and asking the list for that line. This
// needs phraseOnLine to give nothing for lines outside the list, negative ones included; what
// matches neither stars nor rows is a setting or flair cell.
bool PhrasePanel::chopDown(Point at, bool doubleClick) {
    const Item item = chopAt(at);
    // A press that hits no item is still used up when it lands on the plate.
    if (!item) return Layout::plate.contains(at);
    if (const auto starred = list.phraseOnLine(item.index - kFirstStar))
        list.toggleChopFav(*starred);
    else if (const auto row = list.phraseOnLine(item.index - kFirstRow))
        clickPhrase(*row, doubleClick);
    else
        chopChoose(item.index);
    return true;
}

// Opens the menu of a setting or flair cell. A dismissed menu returns before the push, so nothing
// is sent to the player.
void PhrasePanel::chopChoose(int item) {
    if (item < kFirstFlair) {
        const int cell = item - kFirstSetting;
        if (!chooseSetting(context.dialogs, static_cast<PhraseSetting>(cell), phraseSettingBox(cell), chops)) return;
    } else {
        const int cell = item - kFirstFlair;
        // With four columns, cell 6 gives part 1 and column 2, which is Where.
        engine::FlairPart& part = chops.part(static_cast<engine::FlairKind>(cell / kFlairColumns));
        if (!chooseFlair(context.dialogs, static_cast<FlairColumn>(cell % kFlairColumns), flairBox(cell), part)) return;
        // Setting up a part that can be heard means wanting to hear it.
        if (part.often != 0 && part.amount != 0) chops.flair = 1;
    }
    list.pushChops();
}

// A single click on the chosen phrase while its preview sounds stops it; any other click auditions
// the row. A double click always auditions, otherwise its second click would silence what the
// first one started.
void PhrasePanel::clickPhrase(int row, bool doubleClick) {
    if (row != chops.phrase || !preview.sounding() || doubleClick) return audition(row);
    preview.end();
    context.surface.repaint();
}

void PhrasePanel::chopStep(int direction) {
    if (const auto row = list.showNeighbour(direction)) audition(*row);
}

// Chooses the phrase and switches the player on. The preview comes last, so that its key meets a
// player that already has the new phrase, and it is left out while the deck is playing.
void PhrasePanel::audition(int row) {
    chops.phrase = row;
    chops.on = 1;
    context.instrument.phrases.requestRestart();
    list.pushChops();
    if (context.instrument.phrases.deck() != engine::ChopDeck::Playing) preview.previewStart(chops);
}

void PhrasePanel::scroll(Point at, int rows) {
    if (kPhraseList.box.contains(at)) moveList(rows);
}

void PhrasePanel::moveList(int lines) {
    list.scroll(lines);
    context.surface.repaint();
}

void PhrasePanel::chopKey(SearchKey key) {
    switch (key) {
    case SearchKey::Up: chopStep(-1); break;
    case SearchKey::Down: chopStep(1); break;
    case SearchKey::PageUp: moveList(-kPhraseList.lines); break;
    case SearchKey::PageDown: moveList(kPhraseList.lines); break;
    case SearchKey::Escape: deck(ChopCommand::Stop); break;
    case SearchKey::Return:
        switchPlayer(true);
        context.instrument.phrases.requestRestart();
        preview.previewStart(chops);
        break;
    }
}

// The buttons light up once the player has answered, which the poll sees.
void PhrasePanel::deck(ChopCommand command) {
    // The command travels with the settings the link already holds, not with the panel's own, so a
    // change has to be pushed before it. That is why Play switches the player on first.
    engine::ChopLink& player = context.instrument.phrases;
    player.publish(player.settings(), command);
    preview.end();
}

void PhrasePanel::toggleFlair() {
    chops.flair = chops.flair == 0 ? 1 : 0;
    list.pushChops();
}

void PhrasePanel::rollFlair() {
    // The shift is done before the or: 12 becomes 6 and then 7. The lowest bit is always set, so
    // the seed is never zero.
    chops.seed = static_cast<std::int32_t>(clockSeed() >> 1 | 1);
    chops.flair = 1;
    list.pushChops();
    context.status.say(L"Flair rolled again: the passes change in new ways");
}

void PhrasePanel::toPianoRoll() {
    preview.end();
    // When the notes are not taken, the player stays as it was and only the preview has ended.
    if (!sendToPianoRoll(context, chops)) return context.status.say(L"The piano roll did not take the notes");
    chops.on = 0;
    list.pushChops();
    context.status.say(L"The phrase is in the piano roll. Klendrum is off, so the notes play as written");
}

bool PhrasePanel::poll() {
    const engine::ChopLink& player = context.instrument.phrases;
    // Only the picture and the two buttons are repainted here; a whole frame is left to the result
    // of followSearch.
    if (update(playheadShown, player.playhead())) context.surface.hurt(kPhrasePictureBox);
    // The shown state starts empty, so the first poll counts as a change whatever the deck is
    // doing.
    if (update(playStateShown, {player.deck()}))
        for (const Button button : {Button::Play, Button::Pause}) context.surface.hurt(navigation.box(button));
    return list.followSearch();
}

void PhrasePanel::followSound() {
    // Has to come first: chops refers to the list's settings, so the test below then sees the new
    // sound's switch.
    list.followSound();
    if (chops.on == 0) preview.end();
}

} // namespace editor
