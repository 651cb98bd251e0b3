/*
 * Paints the wave editor: a top row, a row of starting shapes and tools, and the drawing area.
 * harmonicsMode() decides which of two pictures fills that area, bars for the harmonics or a curve
 * for the cycle. The same flag goes to topRow(), so the lit button, the hint and the picture
 * agree. The wave is only read here, through the view.
 */
#include "editor/Preferences.h"
#include "editor/pages/WaveEditor.h"
#include "editor/paint/ColumnCurve.h"
#include "editor/paint/Pages.h"

namespace editor::painting {
namespace {

constexpr Box kArea = Layout::drawArea;

/// A full bar leaves this much room for its number.
constexpr float kBarHeadroom = 22;

constexpr std::array<Labelled, 11> kTools{{
    {Button::Sine, L"Sine"},
    {Button::Triangle, L"Triangle"},
    {Button::Saw, L"Saw"},
    {Button::Square, L"Square"},
    {Button::Pulse, L"Pulse"},
    {Button::SuperSaw, L"Super Saw"},
    {Button::Smooth, L"Smooth"},
    {Button::Normalise, L"Normalise"},
    {Button::Invert, L"Invert"},
    {Button::LoadWave, L"Load..."},
    {Button::SaveWave, L"Save"},
}};

void topRow(Painter& p, bool harmonicsMode) {
    // The page is compared with the oscillator number as a plain integer, so the right button
    // lights only while the wave pages count from 0 in oscillator order.
    const int shown = static_cast<int>(p.view.navigation.page());
    for (int osc = 0; osc < engine::kOscillators; ++osc)
        p.button(Button::WaveOsc1 + osc, L"OSC " + std::to_wstring(osc + 1), {.lit = osc == shown});
    p.button(Button::ShapeMode, L"Shape", {.lit = !harmonicsMode});
    p.button(Button::HarmonicsMode, L"Harmonics", {.lit = harmonicsMode});
    p.button(Button::WaveUndo, L"Undo", {.enabled = p.view.edits.undoDepth() > 0});

    const Box& last = p.box(Button::HarmonicsMode);
    p.text(harmonicsMode ? L"Drag across the bars to set each harmonic"
                         : L"Drag to draw. Hold Shift for a straight line",
           {last.x + 112, last.y, 360, 28}, {14, cTextDim});
}

/// A bar's height is the square root of its amplitude, which leaves room to set the quiet harmonics.
void harmonicBars(Easel& easel, const engine::Harmonics& harmonics) {
    constexpr float kPitch = kArea.w / WaveEditor::kBars;
    // Harmonics count from 1, so entry 0 is passed over and the bar's place needs harmonic - 1.
    for (std::size_t harmonic = 1; harmonic <= WaveEditor::kBars; ++harmonic) {
        const float x = kArea.x + static_cast<float>(harmonic - 1) * kPitch;
        // The abs drops the sign, which a bar can't show and sqrt can't take. A quarter of
        // kFullBar gives sqrt(0.25) = 0.5, half the height; anything above kFullBar stops at 1.
        const double level = std::min(1.0, std::sqrt(std::abs(harmonics[harmonic]) / WaveEditor::kFullBar));
        const float height = (kArea.h - kBarHeadroom) * static_cast<float>(level);
        easel.fill({x + 3, kArea.y, kPitch - 6, kArea.h}, cDisplayAlt);
        easel.fill({x + 3, kArea.bottom() - height, kPitch - 6, height}, cAccent);
        // From 10 on just every fourth bar is numbered: 12, 16, 20.
        if (harmonic < 10 || harmonic % 4 == 0)
            easel.text(std::to_wstring(harmonic), {x, kArea.y + 2, kPitch, 16}, {11, cTextDim, Align::Centre});
    }
}

void shape(Easel& easel, const engine::Cycle& cycle) {
    for (int eighth = 1; eighth < 8; ++eighth)
        easel.down(kArea, kArea.x + kArea.w * static_cast<float>(eighth) / 8, cGrid);
    for (const float share : {0.25f, 0.5f, 0.75f}) easel.across(kArea, kArea.y + kArea.h * share, cGrid);
    // A reach of 0.5 lets a sample of 1 touch the edge of the area, where the default would stop
    // short of it. The last argument shrinks as the interface grows: 0.5 at a scale of 2.
    columnCurve(easel, cycle, kArea, {.width = 2.4f, .reach = 0.5f, .washAlpha = 46}, 1 / preferences::scale());
}

} // namespace

void waveEditor(Painter& p) {
    const WaveEditor& waves = p.view.waves;
    p.overlay();
    topRow(p, waves.harmonicsMode());
    p.text(L"Start from", {Layout::plate.x + 18, p.box(Button::Sine).y, 78, 28}, {14, cTextDim});
    p.buttons(kTools);

    // The background goes first, because both pictures are drawn on top of it.
    p.fill(kArea, cDisplay);
    waves.harmonicsMode() ? harmonicBars(p, waves.harmonics()) : shape(p, waves.waveEdit());
}

} // namespace editor::painting
