/*
 * Paints the step sequencer, which also serves as the arpeggiator when the SequencerMode parameter
 * is on. Each step is a column with a pitch block, an accent bar and two switches, its values read
 * from the instrument. Steps beyond the pattern's length are still drawn, but in muted colours and
 * under a veil. The ruler and its marker are placed by the same stepX() as the columns, so the
 * length lines up with the edge of a step.
 */
#include "editor/paint/Pages.h"

#include "engine/sound/Instrument.h"
#include "engine/text/Numbers.h"

namespace editor::painting {
namespace {

using engine::kSteps;
using engine::Step;

constexpr Box kGrid = Layout::stepArea;
constexpr float kCellWidth = kGrid.w / kSteps;

// A step's column, from the top: its pitch, its accent and its two switches.
constexpr float kPitchHeight = 160;
// Accent bars grow upwards from this line. A level of 1 reaches 36 units up, to 164, which leaves
// a gap of 4 below the pitch area.
constexpr float kAccentFoot = kGrid.y + 200;
constexpr float kAccentHeight = 36;
constexpr float kOnRow = kGrid.y + 204;
constexpr float kSlideRow = kGrid.y + 226;

struct Help {
    const wchar_t* first;
    const wchar_t* second;
};

// A step count is valid here as well as an index: stepX(length) is the right edge of the last step
// in use, and stepX(kSteps) is the right edge of the grid.
constexpr float stepX(int step) {
    return kGrid.x + static_cast<float>(step) * kCellWidth;
}

// Higher notes lie nearer the top: +kMaxSemitones falls on the grid's top edge, 0 lies 80 units
// down and -kMaxSemitones 160.
constexpr float pitchY(int semitones) {
    return kGrid.y + kPitchHeight * static_cast<float>(Step::kMaxSemitones - semitones) / (2 * Step::kMaxSemitones);
}

/// The names in the margin left of the grid.
void rowLabel(Painter& p, const wchar_t* label, float y, float height) {
    p.text(label, {Layout::plate.x + 8, y, 48, height}, {13, cTextDim, Align::Centre});
}

Help helpFor(const Mirror& mirror) {
    // The order matters: the arpeggiator's help wins whatever the voice mode is, and the voice
    // mode only chooses between the two texts for the pattern.
    if (mirror.isOn(Param::SequencerMode))
        return {L"Hold a chord: its keys take turns.", L"Off steps rest; accents and slides shape the rhythm."};
    if (mirror.choice<engine::VoiceMode>(Param::VoiceMode) != engine::VoiceMode::Poly)
        return {L"Hold a chord: every held key feeds the steps.", L"Drag steps for pitch, the marker for the length."};
    return {L"Hold a note to play the pattern.", L"Drag steps for pitch, the orange marker for the length."};
}

void helpLines(Painter& p) {
    const float x = p.box(Button::PhraseCard).right() + 18, y = p.box(Button::SequencerPower).y;
    // The lines fill the space between the last mode card and the Clear button, stopping 10 short
    // of the button.
    const float width = p.box(Button::ClearSteps).x - 10 - x;
    const Help help = helpFor(p.mirror);
    p.text(help.first, {x, y + 2, width, 18}, {12, cTextDim});
    p.text(help.second, {x, y + 20, width, 18}, {12, cTextDim});
}

void pitchBlock(Painter& p, float x, int semitones, bool inside) {
    // The block is 18 high and centred on its pitch. The clamp keeps it a unit inside the pitch
    // area, so the highest and lowest notes aren't cut in half by the edges.
    const float top = std::clamp(pitchY(semitones) - 9, kGrid.y + 1, kGrid.y + kPitchHeight - 19);
    const float right = x + kCellWidth - 5;
    p.polygon({{x + 5, top}, {right - 8, top}, {right, top + 18}, {x + 5, top + 18}}, inside ? cAccent : cTrack);
    // Zero is worded separately because "%+d" would print it as "+0".
    p.text(semitones == 0 ? "0" : engine::printed("%+d", semitones), {x + 5, top, kCellWidth - 14, 18},
           {13, inside ? cOnAccent : cTextDim, Align::Centre, kBold});
}

void stepSwitch(Painter& p, Point corner, const wchar_t* label, bool set, bool inside) {
    const Box row{corner.x, corner.y, kCellWidth, 22};
    // There are three looks: not set, set within the pattern, and set beyond its length, where the
    // setting stays visible without the accent colour.
    p.fill(row.grown(-5, -2), !set ? cDisplay : inside ? cAccent : cTrack);
    p.text(label, row, {12, set && inside ? cOnAccent : cTextDim, Align::Centre});
}

/// `inside` is false for a step beyond the pattern's length.
void stepColumn(Painter& p, int index, const Step& step, bool inside) {
    const float x = stepX(index);
    const Box cell{x + 1, kGrid.y, kCellWidth - 2, kGrid.h};
    // Steps are shaded in groups of four: 0 to 3 one way, 4 to 7 the other, and so on.
    p.fill(cell, index / 4 % 2 == 0 ? cDisplayAlt : cDisplay);
    p.across(cell, pitchY(-12), cGrid);
    p.across(cell, pitchY(12), cGrid);
    p.across(cell, pitchY(0), cBorder);

    if (step.on) pitchBlock(p, x, step.semitones, inside);
    const float accent = step.level * kAccentHeight;
    // The bar is drawn for a resting step too, so its stored accent can still be seen.
    p.fill({x + 9, kAccentFoot - accent, kCellWidth - 18, accent}, step.on && inside ? cAccent : cTrack);
    stepSwitch(p, {x, kOnRow}, step.on ? L"On" : L"Rest", step.on, inside);
    stepSwitch(p, {x, kSlideRow}, L"Slide", step.slide, inside);
}

/// The step numbers, and the marker that sets the length.
void ruler(Painter& p, int length) {
    const float y = kGrid.y - 20, marker = stepX(length);
    for (int step = 0; step < kSteps; ++step)
        p.text(std::to_wstring(step + 1), {stepX(step), y, kCellWidth, 14},
               {12, step < length ? cText : cTextOff, Align::Centre, step == length - 1});
    p.fill({kGrid.x + 1, y + 15, kGrid.w - 2, 3}, cTrack);
    p.fill({kGrid.x + 1, y + 15, marker - kGrid.x - 1, 3}, cAccent);

    p.fill({marker - 1, y, 2, kGrid.bottom() - y}, cAccent);
    // The handle hangs to the left of the marker, so it stays over the grid even when the pattern
    // uses every step.
    p.polygon({{marker - 17, y}, {marker + 1, y}, {marker + 1, y + 17}, {marker - 8, y + 17}}, cAccent);
    const bool hot = p.touches(Type::LengthMarker, Param::SequencerLength);
    for (const float x : {marker - 6, marker - 3}) p.line({x, y + 4}, {x, y + 13}, hot ? cText : cOnAccent, 1.4f);
    rowLabel(p, L"Length", y, 18);
}

} // namespace

void sequencer(Painter& p) {
    p.overlay();
    p.power(Button::SequencerPower, p.mirror.isOn(Param::Sequencer));
    modeCards(p, p.mirror.isOn(Param::SequencerMode) ? Button::ArpeggiatorCard : Button::SequenceCard);
    p.button(Button::ClearSteps, L"Clear");
    helpLines(p);

    // A length of 8 puts indexes 0 to 7 inside the pattern.
    const int length = p.mirror.choice(Param::SequencerLength);
    for (int index = 0; index < kSteps; ++index) stepColumn(p, index, p.view.instrument.stepAt(index), index < length);
    const float unused = stepX(length) + 1;
    // The veil has to follow the columns; painted earlier, it would lie beneath their fills.
    p.fill({unused, kGrid.y, kGrid.right() - unused, kGrid.h}, Tint{cVeil, 150});

    ruler(p, length);
    rowLabel(p, L"Pitch", kGrid.y, kPitchHeight);
    rowLabel(p, L"Accent", kGrid.y + kPitchHeight, 44);
}

} // namespace editor::painting
