#include "editor/pages/OscWaves.h"
#include "editor/paint/Pages.h"

#include "engine/sound/Instrument.h"

namespace editor::painting {
namespace {

/// A stack of saws has no one cycle, so it is pictured as seven of them caught out of step.
engine::Cycle superSawPicture() {
    constexpr std::array kSidePhases{0.318f, 0.071f, 0.533f, 0.787f, 0.167f, 0.641f};
    constexpr float kSideLevel = 0.52f, kLevel = 0.52f;
    const auto saw = [](float phase) { return 2 * (phase - std::floor(phase)) - 1; };

    engine::Cycle cycle;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        const float phase = (static_cast<float>(i) + 0.5f) / static_cast<float>(cycle.size());
        float sides = 0;
        for (const float offset : kSidePhases) sides += saw(phase + offset);
        cycle[i] = kLevel * (saw(phase) + kSideLevel * sides);
    }
    return cycle;
}

void preview(Painter& p, int osc) {
    const engine::Instrument& sound = p.view.instrument;
    engine::Cycle cycle = superSaw(sound, osc) ? superSawPicture() : builtIn(sound, osc);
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
    for (int lfo = 0; lfo <= Button::Lfo3 - Button::Lfo1; ++lfo)
        p.button(Button::Lfo1 + lfo, std::to_wstring(lfo + 1), {.lit = p.view.navigation.lfoShown() == lfo});
}

} // namespace editor::painting
