/*
 * Paints the bar of presets, page tabs and the save, history and settings buttons. topBar() runs
 * the groups in turn; each reads the current state through the Painter and keeps none of its own.
 * A button's face is painted before whatever lies on it, so the preset name, the arrow and the tab
 * marks have to follow their button call.
 */
#include "editor/pages/PhraseList.h"
#include "editor/paint/Chrome.h"

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "platform/WideText.h"

namespace editor::painting {
namespace {

/// A factory sound is shown with its category.
std::wstring presetTitle(const std::string& name) {
    const auto row = static_cast<std::size_t>(engine::presetNamed(name));
    // Row 0 gets the bare name, so no category is looked up for it.
    if (row == 0) return platform::wideText(name);
    return platform::wideText(nameIn(engine::kCategories, engine::kPresets[row].category) + ("  /  " + name));
}

void presetButtons(Painter& p) {
    p.button(Button::PreviousPreset, L"‹");
    p.button(Button::NextPreset, L"›");

    const std::wstring title = presetTitle(p.view.instrument.name());
    // The label is left empty because the title is drawn on top, at a size picked for its length.
    p.button(Button::PresetName, L"");
    p.name(title, p.box(Button::PresetName).grown(-2, 0), {fittedSize(title, 164, 11, 14, 0.5f), cText, Align::Centre});

    p.button(Button::QuickMenu, L"");
    arrow(p, p.box(Button::QuickMenu).centre(), 10, 6);
}

/// A tab carries a mark while something on its page can be heard.
void tab(Painter& p, Button id, EditorPage page, const wchar_t* label, bool marked) {
    const bool lit = p.view.navigation.mainPage() == page;
    p.button(id, label, {.lit = lit});
    const float x = p.box(id).x, y = p.box(id).y;
    // The lit tab takes cOnAccent, since a mark in cAccent would vanish on an accent fill.
    if (marked) p.polygon({{x + 4, y + 4}, {x + 12, y + 4}, {x + 10, y + 13}}, lit ? cOnAccent : cAccent);
}

void tabs(Painter& p) {
    const bool phrasesOn = p.view.phrases.chops().on != 0;
    const bool anyEffect = std::ranges::any_of(kEffects, [&](engine::Effect effect) { return p.mirror.fxLit(effect); });
    tab(p, Button::SynthTab, EditorPage::Synth, L"Synth", false);
    // Chops that are on both rename this tab and mark it, whether or not the sequencer itself is
    // on.
    tab(p, Button::SequencerTab, EditorPage::Sequencer, phrasesOn ? L"Klendrum" : L"Sequencer",
        phrasesOn || p.mirror.isOn(Param::Sequencer));
    tab(p, Button::MorphTab, EditorPage::Morph, L"Morph", p.mirror.morphing());
    tab(p, Button::FxTab, EditorPage::Fx, L"FX", anyEffect);
}

} // namespace

void topBar(Painter& p) {
    presetButtons(p);
    tabs(p);
    p.button(Button::Save, L"Save");
    p.button(Button::Undo, L"Undo", {.enabled = p.view.edits.undoDepth() > 0});
    p.button(Button::Redo, L"Redo", {.enabled = p.view.edits.redoDepth() > 0});
    p.button(Button::Settings, L"Settings");
}

} // namespace editor::painting
