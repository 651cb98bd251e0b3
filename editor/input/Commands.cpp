/*
 * Turns a pressed button or a parameter selector into calls on the navigation, the pages, the
 * gestures and the edits. press() offers the button to one group after another, and a group that
 * does not know it lets it pass. Buttons that stand in runs are turned into an index by
 * subtracting the first of the run, which relies on the order of the Button values. Menus open at
 * the button's box, taken from the current layout.
 */
#include "editor/input/Commands.h"

#include "controls/Controls.h"
#include "editor/pages/OscWaves.h"
#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Instrument.h"
#include "platform/WideText.h"

namespace editor {

using enum Button;

namespace {

// What each shape button draws. The names are the musician's: Square draws an even pulse, Pulse a narrow one.
constexpr std::array<std::pair<Button, engine::Shape>, 6> kShapeButtons{{
    {Sine, engine::Shape::Sine},
    {Triangle, engine::Shape::Triangle},
    {Saw, engine::Shape::Saw},
    {Square, engine::Shape::Pulse},
    {Pulse, engine::Shape::QuarterPulse},
    {SuperSaw, engine::Shape::SuperSaw},
}};

// The mode buttons stand for the Morph modes in their order.
static_assert(MorphLoop - MorphOff + 1 == static_cast<int>(engine::kOptionCount<engine::MorphMode>) &&
              MorphStab - MorphOff == static_cast<int>(engine::MorphMode::Stab));

// Runs of buttons counted from their first: one an oscillator, an LFO or a compressor band.
static_assert(Unison3 - Unison1 + 1 == engine::kOscillators && Preview3 - Preview1 + 1 == engine::kOscillators &&
              WaveOsc3 - WaveOsc1 + 1 == engine::kOscillators);
static_assert(Lfo3 - Lfo1 + 1 == static_cast<int>(engine::kOptionCount<engine::FilterLfo>));
static_assert(SoloHigh - SoloLow + 1 == static_cast<int>(engine::Compressor::kBands));

} // namespace

Commands::Commands(Context base, Navigation& shown, Gestures& held, Pages commands)
    : context(base), navigation(shown), gestures(held), pages(commands),
      settingsMenu(base, shown, commands.controller, held.strip.tempo) {}

// No group reports that it has acted, so the later ones still see the button, even after an
// earlier one changed the page. The repaint at the end covers commands that ask for none
// themselves.
void Commands::press(Button button) {
    pressTopBar(button);
    pressStrips(button);
    pressSynth(button);
    pressWaveEditor(button);
    pressSequencer(button);
    pressMorph(button);
    pressEffects(button);
    pressController(button);
    if (within(button, Collection, OpenFolder)) pages.presets.press(button);
    context.surface.repaint();
}

// Buttons are names, not options: the switches below act on the few they know and let the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
void Commands::pressTopBar(Button button) {
    switch (button) {
    case PreviousPreset: pages.presets.step(-1); break;
    case NextPreset: pages.presets.step(1); break;
    case PresetName:
        // The name works as a switch: a second press leaves the browser for the main page.
        if (navigation.page() == EditorPage::Browser)
            navigation.close();
        else
            pages.presets.browser.open();
        break;
    case QuickMenu: pages.presets.presetMenu(); break;
    case Save: pages.presets.saving.savePreset(); break;
    case Undo: context.edits.undo(); break;
    case Redo: context.edits.redo(); break;
    case SynthTab: navigation.go(EditorPage::Synth); break;
    case SequencerTab: navigation.go(EditorPage::Sequencer); break;
    case MorphTab:
        // go() closes the open page and so stops a recording through the same morph object; the
        // message is cleared after that.
        navigation.go(EditorPage::Morph);
        pages.morph.clearMessage();
        break;
    case FxTab: navigation.go(EditorPage::Fx); break;
    case Settings: settingsMenu.settings(); break;
    case Done: navigation.close(); break;
    default: break;
    }
}

void Commands::pressStrips(Button button) {
    switch (button) {
    case Kind: pages.generator.chooseKind(navigation.box(button)); break;
    case Character: pages.generator.chooseCharacter(navigation.box(button)); break;
    case Played: pages.generator.togglePlayed(); break;
    // make() gets the button itself as the choice of what to make; pressMorph() calls it the same
    // way for the run from IntoBass to IntoDrone.
    case NewSound:
    case Vary:
    case Polish: pages.generator.make(button); break;
    case Keyboard: gestures.strip.showKeys(!context.surface.keyboardShown()); break;
    case OctaveDown: gestures.strip.shiftOctave(-1); break;
    case OctaveUp: gestures.strip.shiftOctave(1); break;
    case Tap: gestures.strip.tempo.tap(); break;
    default: break;
    }
}

void Commands::pressSynth(Button button) {
    if (within(button, Unison1, Unison3)) navigation.open(EditorPage::Unison);
    // The index counts from 0: Lfo1 passes 0 and the button after it 1.
    if (within(button, Lfo1, Lfo3)) navigation.showLfo(button - Lfo1);
    if (within(button, Preview1, Preview3)) pages.waves.openEditor(button - Preview1);
}

void Commands::pressWaveEditor(Button button) {
    WaveEditor& waves = pages.waves;
    if (within(button, WaveOsc1, WaveOsc3)) waves.openEditor(button - WaveOsc1);
    for (const auto& [shapeButton, shape] : kShapeButtons)
        if (button == shapeButton) waves.useWave(engine::makeShape(shape));
    switch (button) {
    case ShapeMode: waves.setHarmonicsMode(false); break;
    case HarmonicsMode: waves.setHarmonicsMode(true); break;
    // This and the next two compute a new wave from the one being edited and hand it to useWave(),
    // as a shape button does with a ready-made one.
    case Smooth: waves.useWave(engine::smoothed(waves.waveEdit())); break;
    case Normalise: waves.useWave(engine::normalised(waves.waveEdit())); break;
    case Invert: waves.useWave(engine::inverted(waves.waveEdit())); break;
    case LoadWave: pages.waveMenus.waveFiles(navigation.box(button)); break;
    case SaveWave: pages.waveMenus.saveWave(); break;
    case WaveUndo: context.edits.undo(); break;
    default: break;
    }
}

void Commands::pressSequencer(Button button) {
    switch (button) {
    // One button serves both views of the page: the phrase player handles it itself, while in the
    // step view it flips the Sequencer parameter.
    case SequencerPower:
        if (navigation.phraseView())
            pages.phrases.press(button);
        else
            context.edits.flip(Param::Sequencer);
        break;
    case ClearSteps: gestures.steps.clearSteps(); break;
    case SequenceCard:
    case ArpeggiatorCard: pages.phrases.press(button); break;
    default:
        if (within(button, PhraseCard, Stop)) pages.phrases.press(button);
    }
}

void Commands::pressMorph(Button button) {
    // The distance from MorphOff is the option's index, with MorphOff as 0; optionNorm() turns it
    // into the normalised value that an edit takes. The static_assert above checks the length of
    // this run and the place of MorphStab in it.
    if (within(button, MorphOff, MorphLoop))
        context.edits.once(Param::MorphMode, engine::optionNorm(Param::MorphMode, button - MorphOff));
    if (within(button, IntoBass, IntoDrone)) pages.generator.make(button);
    switch (button) {
    case BuiltInRecording: pages.morph.imprintMenu(navigation.box(button)); break;
    case LoadRecording: pages.morph.browse(); break;
    case Record: pages.morph.record(); break;
    case Earlier: pages.morph.shiftSection(-1); break;
    case Later: pages.morph.shiftSection(1); break;
    default: break;
    }
}

void Commands::pressEffects(Button button) {
    if (within(button, SoloLow, SoloHigh)) {
        std::atomic<int>& solo = context.instrument.effects.compressor.solo;
        const int band = button - SoloLow;
        // Pressing the soloed band again ends the solo: with band 1 soloed, 1 gives kNoSolo and 2
        // moves the solo to 2. The value goes straight into the atomic, not through the edits, and
        // Navigation::leavePage() resets it.
        solo = solo == band ? engine::Compressor::kNoSolo : band;
    }
    switch (button) {
    case CompressorSettings: navigation.open(EditorPage::Compressor); break;
    case CompressorStyles: styles(context, navigation.box(button)); break;
    case ResetEqPoint: gestures.eq.resetPoint(navigation.eqPoint()); break;
    default: break;
    }
}

void Commands::pressController(Button button) {
    ControllerPage& controller = pages.controller;
    switch (button) {
    case ControllerModel:
        controller.pickController(context.dialogs.popup(controller.controllerMenu().children, navigation.box(button)));
        break;
    case MapKnobs: controller.mapKnobs(!context.instrument.mapKnobs); break;
    case TeachPrevious: controller.teachButton(controls::kPreviousButton); break;
    case TeachNext: controller.teachButton(controls::kNextButton); break;
    default: break;
    }
}
#pragma GCC diagnostic pop

// Picks one of three ways to change a parameter. The oscillator waves are tested first, as they
// have a menu of their own; two options need no menu and just flip; anything else gets a list of
// the option names.
void Commands::choose(Ctl selector) {
    const Param param = selector.param;
    const Box under = selectorBox(selector.box);
    const auto options = engine::kParams[param].options;
    if (const auto osc = oscOfWave(param)) {
        pages.waveMenus.waveMenu(*osc, under);
    } else if (options.size() == 2) {
        context.edits.flip(param);
    } else {
        std::vector<std::wstring> names;
        for (const char* option : options) names.push_back(platform::wideText(option));
        // The test is whether something was picked, not which entry, so the first option, index 0,
        // is edited like the others; without a pick nothing changes.
        if (const auto picked = context.dialogs.menuAt(under, names, context.instrument.choice(param)))
            context.edits.once(param, engine::optionNorm(param, *picked));
    }
}

} // namespace editor
