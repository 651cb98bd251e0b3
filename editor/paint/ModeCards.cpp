/*
 * Paints three cards, each with an icon, a name and a short description, and lights the one whose
 * button the caller passes. A constant table ties each button to its words and to the function
 * that draws its icon, so one loop serves every card.
 */
#include "editor/paint/Pages.h"

namespace editor::painting {
namespace {

// Each icon fills a square of 20 units whose top left corner is `at`.

void stepsIcon(Easel& easel, Point at, Tint ink) {
    // Each height is measured up from the foot of the square, so the bar of 9 starts at y + 11.
    // `at` is the function's own copy, and three moves of 5.5 let the last bar end at 20.
    for (const float height : {9.0f, 17.0f, 6.0f, 13.0f}) {
        easel.fill({at.x, at.y + 20 - height, 3.5f, height}, ink);
        at.x += 5.5f;
    }
}

void arpeggioIcon(Easel& easel, Point at, Tint ink) {
    easel.line({at.x + 3, at.y + 17}, {at.x + 17, at.y + 3}, ink, 1.4f);
    for (const float rise : {0.0f, 7.0f, 14.0f}) easel.oval({at.x + rise, at.y + 14 - rise, 6, 6}, ink);
}

void pianoRollIcon(Easel& easel, Point at, Tint ink) {
    constexpr std::array<Box, 4> kNotes{{{0, 16, 8, 3.5f}, {10, 9, 5, 3.5f}, {3, 2, 7, 3.5f}, {12, 16, 8, 3.5f}}};
    for (const Box& note : kNotes) easel.fill({at.x + note.x, at.y + note.y, note.w, note.h}, ink);
}

struct ModeCard {
    Button button;
    const wchar_t* name;
    const wchar_t* what;
    void (*icon)(Easel&, Point, Tint);
};

constexpr std::array<ModeCard, 3> kModes{{
    {Button::SequenceCard, L"Sequence", L"A pattern from your key", stepsIcon},
    {Button::ArpeggiatorCard, L"Arpeggiator", L"Held keys take turns", arpeggioIcon},
    {Button::PhraseCard, L"Klendrum", L"900 written phrases", pianoRollIcon},
}};

} // namespace

void modeCards(Painter& p, Button chosen) {
    for (const ModeCard& card : kModes) {
        const Box& box = p.box(card.button);
        // A card whose box needs no painting is skipped whole, icon and words included.
        if (!p.needs(box)) continue;
        const bool lit = card.button == chosen;
        const Tint ink = lit ? cOnAccent : cText;
        face(p, box, lit, p.hovers(Item::button(card.button)));
        card.icon(p, {box.x + 11, box.y + 10}, ink);
        p.text(card.name, {box.x + 40, box.y + 3, box.w - 44, 20}, {15, ink, Align::Left, kBold});
        p.text(card.what, {box.x + 40, box.y + 21, box.w - 44, 16}, {11, lit ? cOnAccent : cTextDim});
    }
}

} // namespace editor::painting
