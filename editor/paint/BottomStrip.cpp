/*
 * Paints the foot of the editor: the sound generator's buttons, the keyboard toggle, the output
 * meters and the hint. Each function reads the state afresh from the painter's view and keeps
 * nothing between paints.
 */
#include "editor/Hints.h"
#include "editor/pages/GeneratorJobs.h"
#include "editor/paint/Chrome.h"
#include "editor/poll/Meters.h"

#include <cmath>

namespace editor::painting {
namespace {

/// The output meters show this many dB below full scale.
constexpr float kMeterRange = 48;

} // namespace

void stripDraw(Painter& p) {
    const GeneratorJobs& generator = p.view.generator;
    // Empty while no job runs; it then equals none of the buttons, and all of them show their
    // usual words.
    const std::optional<Button> busy = generator.busyButton();
    p.drop(Button::Kind, nameIn(engine::kCategories, generator.kind()));
    p.drop(Button::Character, nameIn(engine::kCharacters, generator.character()));
    p.button(Button::Played, generator.played() ? L"Played" : L"Sequence", {.lit = !generator.played()});
    p.button(Button::NewSound, busy == Button::NewSound ? L"Listening..." : L"New sound", {.lit = true});
    p.button(Button::Vary, busy == Button::Vary ? L"..." : L"Vary");
    p.button(Button::Polish, busy == Button::Polish ? L"..." : L"Polish");
    p.text(L"Every sound is levelled and checked first", {24, 616, 302, 18}, {12, cTextDim});
    p.controls(EditorPage::Every);
}

void keyboardToggle(Painter& p) {
    const Box& box = p.box(Button::Keyboard);
    if (!p.needs(box)) return;
    p.button(Button::Keyboard, L"");
    p.text(L"Keyboard", {box.x + 6, box.y, box.w - 22, box.h}, {13, cText, Align::Centre});
    // The sign of the last argument turns the arrow over when the keyboard is shown.
    arrow(p, {box.right() - 14, box.centre().y}, 10, p.view.surface.keyboardShown() ? -6 : 6);
}

void outputMeters(Painter& p) {
    constexpr Box kOut = Layout::meterBox;
    Box track{kOut.x + 9, kOut.y + 27, kOut.w - 18, 4};
    for (const float level : p.view.meters.meterLevels()) {
        p.fill(track, cTrack);
        // Full scale fills the track and 48 dB below it leaves nothing: a level of 0.5 is about -6
        // dB, so 1 - 6 / 48 = 0.875. Zero is left out because its logarithm is infinite.
        if (level > 0) p.fill(leftPart(track, 1 + 20 * std::log10(level) / kMeterRange), level >= 1 ? cAccent : cMeter);
        track.y += 6;
    }
}

void hintLine(Painter& p) {
    if (hintShown(p.view)) p.text(hintText(p.view), Layout::hintBox, {13, hintIsNews(p.view) ? cText : cTextDim});
}

} // namespace editor::painting
