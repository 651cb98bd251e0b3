/*
 * Chooses the one line of text that explains the editor's present state. hintText() takes a text
 * prompt first, then a live status message, then what the pointer is doing; pointerHint() and
 * itemHint() narrow that down to a gesture, a control or another kind of item. The text is built
 * anew from the EditorView on each call. The remaining functions tell from the same view whether
 * the line shows and whether its look has changed.
 */
#include "editor/Hints.h"

#include "editor/HintTables.h"
#include "editor/input/Gestures.h"
#include "editor/layout/EqPoints.h"
#include "editor/pages/PhraseList.h"
#include "engine/params/ParamTable.h"
#include "engine/phrases/ChopTable.h"
#include "platform/Services.h"
#include "platform/WideText.h"

#include <cwctype>

namespace editor {
namespace {

using platform::wideText;

// chopHint() uses the item number itself as the index, so the order here must follow the numbering
// of the setting items. The seven texts cover items 0 to 6. The first is two literals joined, and
// a comma between them would shift all the others.
constexpr std::array kPhraseSettingHints{
    L"Key: the lowest key you hold sets it, and a held chord picks major or minor. "
    L"Or choose one key and play it from any key",
    L"Scale: as the phrase was written, or any of eight scales. The notes keep their places in the scale",
    L"Octave: moves the whole phrase up or down",
    L"Speed: half, as written or double, against the song's tempo",
    L"Swing: as written, or late off-beats from straight to a full triplet feel",
    L"Feel: tight plays exactly as written, loose adds a little human timing and loudness",
    L"Hold: keeps the phrase playing after you let go, until the next key",
};

constexpr std::array kFlairPartHints{
    L"Fills: a run into the next note, or the chord struck again",
    L"Variations: the same idea said another way: neighbour notes, octaves, inversions, added sevenths",
    L"Hits: accents and quick repeats",
    L"Pauses: some notes rest, or the note before holds on",
};

// The size of this array is also the number of boxes per flair part in chopHint(), so adding a
// text changes how cells are split.
constexpr std::array kFlairFieldHints{L"how often, in bars", L"how long, in part of a bar", L"where in the bar",
                                      L"how far it goes from the phrase"};

std::wstring promptText(const TextEntry& entry) {
    switch (entry.prompt()) {
    case Prompt::CategoryName: return L"Type a name for the new category and press Enter. Esc cancels";
    case Prompt::Tempo:
        return L"Type the tempo in beats per minute, 20 to 300, and press Enter. Esc cancels. "
               L"A MIDI clock from your keyboard or another program sets it too";
    // hintText() asks for a prompt's text only when there is one, so None merely shares this case
    // to keep the switch complete.
    case Prompt::None:
    case Prompt::PresetName:
        return L"Type a name for your preset and press Enter. It goes into " + wideText(entry.promptCategory()) +
               L". Esc cancels";
    }
    return {};
}

std::wstring eqPointText(const EqPoint& point, const Mirror& mirror) {
    const std::wstring text = point.name + (L": " + mirror.text(point.frequency));
    // A point without a gain shows its frequency alone.
    return point.gain ? text + L", " + mirror.text(*point.gain) : text;
}

// A line with no phrase on it gives an empty hint. Otherwise the number indexes kChops unchecked,
// so it must be a valid entry there.
std::wstring phraseRowHint(std::optional<int> phrase) {
    if (!phrase) return {};
    const engine::Chop& chop = engine::kChops[static_cast<std::size_t>(*phrase)];
    return L"Click to choose it and hear one pass. " + std::to_wstring(chop.bars) + L" bars, written at " +
           std::to_wstring(chop.bpm) + L" BPM. Up and Down in the search box step through the list";
}

std::wstring chopHint(int item, const PhraseList& phrases) {
    using namespace phrase_item;
    // The ranges are tested from the highest down, so each test needs only its lower bound.
    // Changing the order would let rows swallow the stars.
    if (item >= kFirstStar) return L"Click the star to make this phrase a favourite, or to take it away";
    if (item >= kFirstRow) return phraseRowHint(phrases.phraseOnLine(item - kFirstRow));
    if (const auto setting = static_cast<std::size_t>(item); setting < kPhraseSettingHints.size())
        return kPhraseSettingHints[setting];

    // An item below kFirstFlair wraps to a huge cell, which the check on part then turns into an
    // empty hint.
    const auto cell = static_cast<std::size_t>(item - kFirstFlair);
    // Cells run through the fields of one part before the next part: cell 6 is part 1, field 2,
    // which reads as the variations text followed by "where in the bar".
    const std::size_t part = cell / kFlairFieldHints.size(), field = cell % kFlairFieldHints.size();
    if (part >= kFlairPartHints.size()) return {};
    return std::wstring(kFlairPartHints[part]) + L". This box sets " + kFlairFieldHints[field];
}

std::wstring stripHint(StripPart part, const EditorView& view) {
    switch (part) {
    case StripPart::Keys:
        // Only a negative typingKeys() means that the computer keyboard plays nothing; 0 already
        // selects the text that mentions it.
        return view.host.typingKeys() < 0
                   ? L"Click a key to play it, softer near its back, louder at its front. "
                     L"Slide across the keys to play one after another"
                   : L"Click a key to play it, softer near its back. "
                     L"The computer keyboard plays the keys under the orange line: A to ', with Z and X for octaves";
    case StripPart::PitchWheel:
        return L"Pitch bend: drag up or down. It springs back when you let go. Settings chooses how far it bends";
    case StripPart::ModWheel:
        return std::wstring(L"Mod wheel: drag up to ") +
               (view.mirror[Param::ModWheelTarget] < 0.5f ? L"open the filter" : L"add vibrato") +
               L". It stays where you leave it, a double-click sets it to zero. Settings chooses what it does";
    case StripPart::Tempo:
        return view.host.midiClock() ? L"A MIDI clock sets the tempo now. Without one, the tempo here is used"
                                     : L"Tempo for the sequencer, arpeggiator, delay and synced LFOs. "
                                       L"Drag up or down, use the wheel, or double-click to type it";
    }
    return {};
}

// Gives the name, the present value and then the hint. The table's text is appended without a null
// test, so each parameter that has a control needs an entry in kHints.
std::wstring controlHint(const Ctl& ctl, const Mirror& mirror) {
    const wchar_t* hint = kHints[ctl.param];
    // Markers and splitters keep their parameter's name and value, and only the advice is
    // replaced, because they are handled differently from a knob.
    if (ctl.type == Type::LengthMarker) hint = L"Drag the marker or click a number to end the pattern there";
    if (ctl.type == Type::Splitter) hint = L"Drag to choose where the two bands meet";
    return wideText(engine::kParams[ctl.param].name) + L": " + mirror.text(ctl.param) + L".  " + hint;
}

std::wstring generalHint(const EditorView& view) {
    if (view.pointer.eqHover)
        return L"Drag a point to lift or cut. The wheel makes a bell wider or narrower, "
               L"and a double-click resets a point";
    return std::wstring(L"Drag to change. Shift for fine, double-click to reset, Command+click to type a value, "
                        L"right-click to ") +
           (view.host.standalone() ? L"reset." : L"automate.");
}

/// The texts call the key held to type a value "Command", as the Mac does; they show it by this system's name for it.
std::wstring withKeyNames(std::wstring text) {
    // Looked up on the first call and kept for the rest of the run.
    static const std::wstring kKey = wideText(platform::commandKeyName());
    constexpr std::wstring_view kWord = L"Command";
    const auto isLetter = [](wchar_t c) { return std::iswalpha(static_cast<wint_t>(c)) != 0; };
    for (std::size_t at = text.find(kWord); at != std::wstring::npos; at = text.find(kWord, at)) {
        const std::size_t end = at + kWord.size();
        // Replaces whole words only, so "Commander" would stay as it is. The bounds are tested
        // before the neighbouring characters are read.
        if ((at > 0 && isLetter(text[at - 1])) || (end < text.size() && isLetter(text[end]))) {
            at = end;
            continue;
        }
        text.replace(at, kWord.size(), kKey);
        // Steps past the inserted name. Where the key is itself called "Command", searching again
        // from the same place would find it forever.
        at += kKey.size();
    }
    return text;
}

std::wstring itemHint(Item item, const EditorView& view) {
    // Asked before the kind, so any item the layout knows as a control gets its parameter's text.
    // A Control item that the layout does not find falls through to the general hint.
    if (const Ctl* ctl = view.navigation.layout().control(item)) return controlHint(*ctl, view.mirror);
    switch (item.kind) {
    case Item::Kind::Phrase: return chopHint(item.index, view.phrases);
    case Item::Kind::Strip: return stripHint(static_cast<StripPart>(item.index), view);
    case Item::Kind::Panel:
        return L"Drag this effect onto another one to change the order. "
               L"Sound runs through the effects as the tiles along the top show";
    case Item::Kind::Tile:
        return L"Click to switch this effect on or off. "
               L"Drag sideways to change the order: sound runs from left to right";
    case Item::Kind::Button: {
        const wchar_t* hint = kButtonHints[static_cast<Button>(item.index)];
        // The table may hold null here, and a std::wstring must not be built from a null pointer.
        return hint ? hint : L"";
    }
    case Item::Kind::None:
    case Item::Kind::Control: return generalHint(view);
    }
    return generalHint(view);
}

std::wstring pointerHint(const EditorView& view) {
    // An active EQ gesture shows the point's values instead of advice, wherever the pointer is by
    // then.
    if (view.gestures.eq.active()) return eqPointText(eqPointRow(view.navigation.eqPoint()), view.mirror);
    if (view.gestures.effect.panelDrag())
        return L"Drop it on another effect to give it that place in the signal path. "
               L"The tiles along the top show the order";
    // The pressed item comes before the hovered one, so dragging across other items does not
    // change the text.
    return itemHint(view.pointer.pressed ? view.pointer.pressed : view.pointer.hovered, view);
}

} // namespace

// Prompts and status messages name no keys but may hold the user's own names, which stay as typed.
std::wstring hintText(const EditorView& view) {
    // A prompt hides a status message, which shows afterwards only if it is still live.
    if (view.entry.prompt() != Prompt::None) return promptText(view.entry);
    if (view.status.live()) return view.status.text();
    return withKeyNames(pointerHint(view));
}

bool hintIsNews(const EditorView& view) {
    return view.entry.prompt() != Prompt::None || view.status.live();
}

// With hints switched off, the line still appears for prompts and status messages.
bool hintShown(const EditorView& view) {
    return view.status.hints() || hintIsNews(view);
}

// Reduces the line to a number that can be compared between frames, with 0 for a hidden line.
// std::hash promises equal results only within one run, so the number is not one to save.
std::uint32_t hintLook(const EditorView& view) {
    return hintShown(view) ? static_cast<std::uint32_t>(std::hash<std::wstring>{}(hintText(view))) : 0;
}

} // namespace editor
