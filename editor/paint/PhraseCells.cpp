/*
 * Paints the two groups of cells that show a phrase's settings and its flair. Two constant tables
 * pair each column's heading with a function that words the current value, and the painting loops
 * walk these tables. Cells are numbered as phrase items while they are painted, and that number
 * decides which one is shown as hovered, so the table order is part of the contract with the code
 * that lays out and numbers the items.
 */
#include "editor/layout/ListLayout.h"
#include "editor/paint/Pages.h"

#include "editor/pages/PhraseList.h"
#include "editor/pages/PhraseMenus.h"
#include "engine/phrases/ChopPass.h"
#include "engine/phrases/ChopScales.h"
#include "engine/text/Numbers.h"
#include "platform/WideText.h"

namespace editor::painting {
namespace {

using engine::ChopSettings;
using engine::FlairPart;
using engine::printed;
using std::string;

constexpr std::array kSpeedNames{"Half", "As written", "Double"};
constexpr std::array kPlaceNames{"Start", "Middle", "End"};

/// A column of cells: its head, and how it words a value.
template <class Settings> struct Cell {
    const wchar_t* head;
    // A plain function pointer is enough because the lambdas in the tables capture nothing, which
    // also lets the tables be constexpr.
    string (*chopValue)(const Settings&);
};

string percent(int value) {
    return printed("%d %%", value);
}

// clang-format off
constexpr std::array<Cell<ChopSettings>, kPhraseSettings> kSettingCells{{
    {L"KEY",    [](const ChopSettings& s) -> string { return s.key < 0 ? "Your keys" : nameIn(kKeyNames, s.key); }},
    {L"SCALE",  [](const ChopSettings& s) -> string {
         // The written scale has no entry in the names, and the others are stored one above their
         // index: a scale of 3 reads entry 2.
         return s.scale == ChopSettings::kWrittenScale ? "As written" : nameIn(engine::kChopScaleNames, s.scale - 1); }},
    {L"OCTAVE", [](const ChopSettings& s) -> string { return s.octave == 0 ? "0" : printed("%+d", s.octave); }},
    {L"SPEED",  [](const ChopSettings& s) -> string { return nameIn(kSpeedNames, s.speed); }},
    {L"SWING",  [](const ChopSettings& s) -> string { return s.swing < 0 ? "As written" : percent(s.swing); }},
    {L"FEEL",   [](const ChopSettings& s) -> string { return s.feel == engine::ChopFeel::Tight ? "Tight" : "Loose"; }},
    {L"HOLD",   [](const ChopSettings& s) -> string { return s.hold == 0 ? "Off" : "On"; }},
}};

constexpr std::array<Cell<FlairPart>, kFlairColumns> kFlairCells{{
    {L"HOW OFTEN", [](const FlairPart& f) -> string {
         return f.often == 0 ? "Never" : f.often == 1 ? "Every bar" : printed("Every %d bars", f.often); }},
    {L"HOW LONG",  [](const FlairPart& f) -> string {
         // Each limit is inclusive, so a length of 2 reads "1/8 bar", 3 and 4 read "1/4 bar", and
         // anything above 8 reads "Whole bar".
         return f.length <= 2 ? "1/8 bar" : f.length <= 4 ? "1/4 bar" : f.length <= 8 ? "Half bar" : "Whole bar"; }},
    {L"WHERE",     [](const FlairPart& f) -> string { return nameIn(kPlaceNames, f.where); }},
    {L"AMOUNT",    [](const FlairPart& f) -> string { return percent(f.amount); }},
}};
// clang-format on

void head(Easel& easel, const wchar_t* words, const Box& firstCell, float rise) {
    easel.text(words, {firstCell.x, firstCell.y - rise, firstCell.w, 16}, {11, cTextDim, Align::Left, kBold});
}

// `enabled` only changes the ink of the words; the face still answers to the pointer when it is
// false.
void chopBox(Painter& p, const Box& box, const string& value, int item, bool enabled) {
    const std::wstring words = platform::wideText(value);
    face(p, box, false, p.hovers(Item::phrase(item)));
    p.text(words, box.grown(-4, 0), {fittedSize(words, box.w - 10, 9, 13), enabled ? cText : cTextOff, Align::Centre});
}

} // namespace

void phraseSettings(Painter& p) {
    int column = 0;
    for (const Cell<ChopSettings>& cell : kSettingCells) {
        const Box box = phraseSettingBox(column);
        head(p, cell.head, box, 18);
        // The box was worked out from `column` before this step raises it, so box and item number
        // belong to the same cell.
        chopBox(p, box, cell.chopValue(p.view.phrases.chops()), phrase_item::kFirstSetting + column++, true);
    }
}

void flairGrid(Painter& p) {
    const ChopSettings& chops = p.view.phrases.chops();
    const bool on = chops.flair != 0;
    p.text(L"FLAIR", {540, 350, 60, 24}, {13, cText, Align::Left, kBold});
    p.power(Button::Flair, on);
    p.button(Button::RollFlair, L"Roll again");
    p.text(L"Each pass changes a little, the same way every time", {788, 350, 304, 24}, {11, cTextDim});

    // Items are numbered row by row, on from the first flair item. With four columns, the third
    // cell of the second part is kFirstFlair + 6. Skipping a cell without raising `item` would
    // shift the hover of those after it.
    int item = phrase_item::kFirstFlair;
    for (int part = 0; part < std::ssize(chops.parts); ++part) {
        p.text(nameIn(engine::kFlairParts, part), {540, flairCellBox(part, 0).y, 98, 22}, {13, on ? cText : cTextDim});
        int column = 0;
        for (const Cell<FlairPart>& cell : kFlairCells) {
            const Box box = flairCellBox(part, column++);
            // The heads are drawn once, above the first part's row.
            if (part == 0) head(p, cell.head, box, 20);
            chopBox(p, box, cell.chopValue(chops.part(static_cast<engine::FlairKind>(part))), item++, on);
        }
    }
}

} // namespace editor::painting
