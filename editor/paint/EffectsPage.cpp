/*
 * Draws the effects page: the row of effect tiles, the outlines of a panel drag, the page's
 * controls and buttons, the distortion curve, and the two frequency graphs. Everything is read
 * from the Painter, chiefly the layout's boxes, the mirror's parameter values and the state of the
 * effect drag. The tiles and the panel outlines share that drag, so an effect being moved is
 * marked in both places. The calls run back to front, and what comes later covers what came
 * before.
 */
#include "editor/input/Gestures.h"
#include "editor/paint/Pages.h"

#include "engine/effects/Effects.h"

namespace editor::painting {
namespace {

using engine::Effect;

// The names are matched to effects by position, so they have to stay in the order of the Effect
// values.
constexpr PerEffect<const wchar_t*> kEffectNames{
    {L"Distortion", L"Phaser", L"Chorus", L"Delay", L"Reverb", L"Compressor", L"EQ"}};

constexpr std::array<Labelled, 3> kButtons{{{Button::CompressorStyles, L"Presets"},
                                            {Button::CompressorSettings, L"All settings"},
                                            {Button::ResetEqPoint, L"Reset"}}};

void tile(Painter& p, Effect effect) {
    const Box& box = p.layout.tileBoxes[effect];
    // Without a drag the dragged effect is empty, which equals no effect.
    const bool lit = p.mirror.fxLit(effect), dragged = p.view.gestures.effect.draggedEffect() == effect;
    const bool hot = dragged || p.hovers(Item::tile(effect));
    p.fill(box, hot ? cButtonHot : cButton);
    p.outline(box, dragged ? cAccent : cBorder, dragged ? 2 : 1);
    lamp(p, {box.x + 10, box.y + 9}, lit);
    // Of the 42 units taken off the width, 26 are for the lamp at the left and 16 for the grip at
    // the right.
    p.text(kEffectNames[effect], {box.x + 26, box.y, box.w - 42, box.h},
           {14, lit ? cText : cTextDim, Align::Left, lit});
    grip(p, {box.right() - 14, box.y + 10}, hot);
}

/// In the order of the layout, not the engine's, so that the tiles are where the pointer finds them.
void signalPath(Painter& p) {
    p.text(L"Signal path", {Layout::plate.x + 4, Layout::plate.y, 80, 30}, {13, cTextDim});
    for (const std::uint8_t effect : p.layout.builtFor.slotOrder) tile(p, static_cast<Effect>(effect));
    // The arrows stand between neighbouring places, one fewer than there are effects. They belong
    // to the places and not to the effects, so reordering leaves them where they are.
    for (std::size_t position = 0; position + 1 < engine::kEffectCount; ++position) {
        const float x = Layout::tileAt(position).right() + 2.5f, y = Layout::tileAt(position).centre().y;
        p.polygon({{x, y - 4}, {x + 6, y}, {x, y + 4}}, cTextDim);
    }
}

void panelDragOutlines(Painter& p) {
    const EffectDrag& drag = p.view.gestures.effect;
    const std::optional<Effect> dragged = drag.draggedEffect(), target = drag.dropTarget();
    if (!dragged || !target) return;
    p.outline(sectionPlate(p.layout.panelBoxes[*dragged]), cAccent, 2);
    // Over its own panel the drag has nowhere new to go, and the thick outline alone is shown.
    if (target != dragged) p.outline(sectionPlate(p.layout.panelBoxes[*target]), cAccent);
}

/// The transfer curve: input to the right, output upwards.
void distortionPicture(Painter& p) {
    constexpr float kLargestInput = 0.6f, kLargestOutput = 1.15f;
    const Box& panel = p.layout.panelBoxes[Effect::Distortion];
    const Box box{panel.x + 158, panel.y + 34, 62, 56};
    p.fill(box, cDisplay);
    p.across(box, box.centre().y, cGrid);
    p.down(box, box.centre().x, cGrid);

    const auto kind = p.mirror.choice<engine::DistortionType>(Param::DistortionType);
    std::array<PointF, 61> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float place = static_cast<float>(i) / (points.size() - 1);
        // The place from 0 to 1 becomes an input from -0.6 to 0.6, so point 30 of 0 to 60 is
        // silence in the middle. The curve comes from the engine's own function and follows the
        // type and drive.
        const float output =
            engine::Effects::curveAt(kind, p.mirror[Param::DistortionDrive], (2 * place - 1) * kLargestInput);
        // The largest output reaches 0.42 * 1.15 = 0.483 of the height from the middle, which
        // keeps the line just inside the box.
        points[i] = {box.x + place * box.w,
                     box.y + box.h * (0.5f - 0.42f * std::clamp(output, -kLargestOutput, kLargestOutput))};
    }
    p.polyline(points, p.mirror.fxLit(Effect::Distortion) ? cAccent : cTextOff, 1.8f);
}

} // namespace

void effects(Painter& p) {
    signalPath(p);
    panelDragOutlines(p);
    p.controls(EditorPage::Fx);
    p.buttons(kButtons);
    distortionPicture(p);
    equalizer(p);
    bands(p, Layout::fxBands);
}

} // namespace editor::painting
