/*
 * Draws each oscillator's wave preview first, then the page's controls, then the Unison and LFO
 * buttons, with sound, layout and hover state all read through the one Painter.
 */
#include "editor/pages/OscWaves.h"
#include "editor/paint/Pages.h"

#include "engine/sound/Instrument.h"
#include "engine/waves/WaveShapes.h"

namespace editor::painting {
namespace {

void preview(Painter& p, int osc) {
    const engine::Instrument& sound = p.view.instrument;
    // A stack of saws has no one cycle, so it is pictured as several of them caught out of step.
    engine::Cycle cycle = superSaw(sound, osc) ? makeShape(engine::Shape::SuperSaw) : builtIn(sound, osc);
    // Applied after the shape is chosen, so Invert turns over a super saw and a built-in wave
    // alike: a sample of 0.5 is drawn at -0.5.
    if (sound.isOn(oscParams(osc).invert))
        for (float& sample : cycle) sample = -sample;

    const Box& box = p.layout.previewBox(osc);
    const bool hot = p.hovers(Item::button(Button::Preview1 + osc));
    curve(p, cycle, box.grown(-6), {.width = 2});
    p.outline(box, hot ? cAccent : cBorder);
    p.text(L"Edit", {box.right() - 40, box.y - 25, 40, 18}, {13, hot ? cAccent : cTextDim, Align::Right});
}

} // namespace

void synthPage(Painter& p) {
    for (int osc = 0; osc < engine::kOscillators; ++osc) preview(p, osc);
    p.controls(EditorPage::Synth);
    for (int osc = 0; osc < engine::kOscillators; ++osc) p.button(Button::Unison1 + osc, L"Unison");
    // Counts from 0 to Lfo3 - Lfo1, so the LFO buttons need consecutive ids. lfoShown() is
    // compared with that zero-based number, while the label is one higher.
    for (int lfo = 0; lfo <= Button::Lfo3 - Button::Lfo1; ++lfo)
        p.button(Button::Lfo1 + lfo, std::to_wstring(lfo + 1), {.lit = p.view.navigation.lfoShown() == lfo});
}

} // namespace editor::painting
