/*
 * Places the effect panels and their controls on the FX page. Most panels are a list of cells that
 * panel() turns into boxes; the equalizer and compressor have builders of their own. Two arguments
 * change what is shown: the kind of delay picks one of two parameters for the same cell, and the
 * chosen equalizer point decides whose controls appear.
 */
#include "editor/layout/EqPoints.h"
#include "editor/layout/PageBuilder.h"

namespace editor {
namespace {

using enum Param;
using engine::Effect;

/// A place on a panel's grid.
struct Cell {
    Param param;
    // Counted from 0, in steps of 73 across and 74 down.
    float column, row;
    float columns = 1;
};

// The cells start 6 units in and 30 down, below the title. DistortionMix, at column 2 and row 1 of
// the box at 14, 128, lands at x 14 + 6 + 146 = 166 and y 128 + 30 + 74 = 232.
void panel(PageBuilder& page, const char* title, Effect effect, const Box& box, std::initializer_list<Cell> cells) {
    page.section(title, box, effect);
    for (const Cell& cell : cells)
        page.add(cell.param, {box.x + 6 + 73 * cell.column, box.y + 30 + 74 * cell.row, 73 * cell.columns, 70});
}

// Shows one point at a time. Each control has a fixed place, so a bell fills all three, while a
// cut shows its frequency alone and leaves the others empty.
void equalizer(PageBuilder& page, const EqPoint& point) {
    page.section("EQ", {252, 318, 469, 182}, Effect::Equalizer);
    page.add(point.frequency, {568, 348, 73, 70}, L"Freq");
    if (point.gain) page.add(*point.gain, {641, 348, 73, 70}, L"Gain");
    if (point.width) page.add(*point.width, {568, 422, 73, 70}, L"Q");
}

void compressor(PageBuilder& page) {
    page.section("COMPRESSOR", {728, 318, 378, 182}, Effect::Compressor);
    page.splitters(Layout::fxBands);
    page.row({CompPush, CompOutput, CompMix}, {880, 422, 73, 70}, 73);
}

} // namespace

// The panels keep their places whatever the order of the effects; only the tiles above them move.
void fxPage(PageBuilder page, bool delaySoft, int eqPoint) {
    panel(page, "DISTORTION", Effect::Distortion, {14, 128, 231, 182},
          {{DistortionType, 0, 0, 2}, {DistortionDrive, 0, 1}, {DistortionTone, 1, 1}, {DistortionMix, 2, 1}});
    panel(page, "PHASER", Effect::Phaser, {252, 128, 231, 182},
          {{PhaserRate, 0, 0}, {PhaserDepth, 1, 0}, {PhaserFeedback, 2, 0}, {PhaserPan, 0, 1}, {PhaserMix, 2, 1}});
    panel(page, "CHORUS", Effect::Chorus, {490, 128, 231, 182},
          {{ChorusType, 0, 0, 2}, {ChorusRate, 0, 1}, {ChorusDepth, 1, 1}, {ChorusMix, 2, 1}});
    panel(page, "DELAY", Effect::Delay, {728, 128, 378, 182},
          {{DelayTime, 0, 0},
           {DelayFreeTime, 1, 0},
           {DelayFeedback, 2, 0},
           {DelayRouting, 3, 0, 2},
           {DelayFilter, 0, 1, 2},
           {delaySoft ? DelayTone : DelayFilterCutoff, 2, 1},
           {DelayFilterResonance, 3, 1},
           {DelayMix, 4, 1}});
    panel(page, "REVERB", Effect::Reverb, {14, 318, 231, 182},
          {{ReverbSize, 0, 0}, {ReverbDecay, 1, 0}, {ReverbDamping, 2, 0}, {ReverbAir, 0, 1}, {ReverbMix, 2, 1}});
    equalizer(page, eqPointRow(eqPoint));
    compressor(page);
}

} // namespace editor
