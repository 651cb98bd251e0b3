/*
 * Builds the named editor states that can be pictured, each from a fresh rig. A scene usually
 * loads one factory sound, presses its way to a page, sets parameters and renders some audio, so
 * that meters and playheads have something to show. Each step ends in a tick or a click, since the
 * editor takes up changes to the sound on its timer. editorScenes lists the table, editorScene
 * finds one entry by name, and dress changes skin and size.
 */
#include "tests/support/EditorScenes.h"

#include "controls/Controls.h"
#include "editor/Preferences.h"
#include "editor/layout/HardwareGrid.h"
#include "editor/layout/ListLayout.h"
#include "engine/dsp/Rng.h"
#include "engine/presets/Presets.h"
#include "platform/Microphone.h"
#include "tests/support/SynthRig.h"

namespace test {
namespace {

// Going through the host's automation keeps its record in step with the sound, and the single tick
// afterwards shows the knobs together.
void set(EditorRig& rig, const Knobs& knobs) {
    for (const Knob& knob : knobs) rig.host.automate(knob.param, knob.real);
    rig.tick();
}

/// Holds a chord until the meters and the spectrum show it.
void playChord(EditorRig& rig) {
    for (const int note : {45, 57, 60, 64, 71}) {
        // The engine is played directly, past the host's playNote, so the key has to be marked as
        // down separately from starting its voice.
        rig.sound.keysDown.press(note);
        rig.sound.noteOn(keyInput(static_cast<float>(note), 0.35f));
    }
    // The audio is thrown away; rendering it is what fills the meters.
    record(rig.sound, 0.4);
    rig.tick(100);
}

/// The first of the factory's supersaws that is played in chords.
void loadShownSound(EditorRig& rig) {
    const std::vector<int>& rows = engine::Instrument::presetOrder();
    // The order list holds indices into kPresets, so what the search finds is the preset's own
    // number, and that is what the load calls receive. The tag test looks at the end of the tag
    // string, so Supersaw has to be the last tag.
    const auto row = std::ranges::find_if(rows, [](int candidate) {
        const engine::Preset& preset = engine::kPresets[static_cast<std::size_t>(candidate)];
        return preset.category == engine::Category::Synth && std::string_view(preset.tags).ends_with("Supersaw");
    });
    if (row == rows.end()) throw std::logic_error("there is no factory sound to picture");
    rig.sound.loadPreset(*row);
    rig.sound.loadPresetExtras(*row);
    rig.tick();
}

void open(EditorRig& rig, std::initializer_list<Button> buttons) {
    loadShownSound(rig);
    // The order counts: press fails for a button that is not on show, so a tab has to come before
    // the buttons on its page.
    for (const Button button : buttons) rig.press(button);
}

void synth(EditorRig& rig) {
    open(rig, {Button::Keyboard});
    // The pointer is left resting on the cutoff knob, so the picture includes how a control looks
    // under it.
    rig.move(rig.centreOf(Param::FilterCutoff));
    playChord(rig);
}

void standalone(EditorRig& rig) {
    open(rig, {Button::Lfo2});
    // The wheel is set before the chord, so the notes are rendered with it raised.
    rig.sound.modWheel = 0.6f;
    playChord(rig);
}

void sequencer(EditorRig& rig) {
    open(rig, {Button::SequencerTab});
    // The riff mixes steps that are on and off, with third values from -24 to 24. Steps that leave
    // out trailing values take the defaults of Step. The sequencer length is taken from the
    // array's size, so adding a step here needs no second change.
    constexpr std::array<engine::Step, 12> kRiff{{{true, false, 0, 1},
                                                  {true, false, 0, 0.5f},
                                                  {true, false, 12},
                                                  {false},
                                                  {true, false, 3, 1},
                                                  {true, true, 7},
                                                  {false},
                                                  {true, false, 24, 0.6f},
                                                  {true, false, -5, 1},
                                                  {true, true, -24},
                                                  {true, false, 10, 0.4f},
                                                  {true, true, 12}}};
    int index = 0;
    for (const engine::Step& step : kRiff) rig.sound.setStep(index++, step);
    set(rig, {{Param::Sequencer, 1}, {Param::SequencerLength, kRiff.size()}});
}

void arpeggiator(EditorRig& rig) {
    open(rig, {Button::SequencerTab});
    set(rig, {{Param::SequencerMode, engine::SequencerMode::Arpeggiator}});
}

void phrases(EditorRig& rig) {
    open(rig, {Button::SequencerTab, Button::PhraseCard, Button::Flair, Button::NextPhrase, Button::Play});
    // Play has just been pressed, and 1.2 seconds of rendering carry the phrase away from its
    // start before the tick shows it.
    record(rig.sound, 1.2);
    rig.tick();
}

void morph(EditorRig& rig) {
    open(rig, {Button::MorphTab, Button::MorphLoop});
    set(rig, {{Param::MorphAmount, 0.7}});
    playChord(rig);
}

void recording(EditorRig& rig) {
    open(rig, {Button::MorphTab, Button::Record});
    constexpr double kSeconds = 7.5, kBeat = 0.6;
    for (const float sample : noise(30000, kSeconds, Microphone::kSampleRate)) {
        // The time comes from the number of samples already pushed, so it has to be read before
        // the next push.
        const double time = static_cast<double>(rig.system.heard.size()) / Microphone::kSampleRate;
        // The noise starts each beat at full level and decays: after 0.3 s the factor is
        // exp(-2.1), about 0.12, and just before the next beat about 0.015. The 7.5 seconds hold
        // twelve and a half beats.
        rig.system.heard.push_back(static_cast<std::int16_t>(sample * std::exp(-7 * std::fmod(time, kBeat))));
    }
    rig.tick();
}

void effects(EditorRig& rig) {
    open(rig, {Button::FxTab});
    set(rig, {{Param::Eq, 1},
              {Param::EqLowCut, 45},
              {Param::EqBell1, 420},
              {Param::EqBell1Gain, -6},
              {Param::EqBell2, 2500},
              {Param::EqBell2Gain, 5},
              {Param::EqHighGain, 3},
              {Param::DistortionMix, 0.3},
              {Param::CompMix, 1}});
    playChord(rig);
}

void compressor(EditorRig& rig) {
    // The chord has already been rendered when the settings open, so the compressor has had signal
    // to work on.
    effects(rig);
    rig.press(Button::CompressorSettings);
}

void unison(EditorRig& rig) {
    open(rig, {Button::Unison1});
    set(rig, {{Param::Osc2Voices, 9}, {Param::Osc2Stack, engine::StackMode::Minor}, {Param::Osc2Separation, 0.4}});
}

void controller(EditorRig& rig) {
    loadShownSound(rig);
    // The choice has to be set up first, because the menu opens and is answered inside the press
    // on Settings.
    rig.willPick({L"MIDI controller", L"Show what each knob does..."});
    rig.press(Button::Settings);
    const auto& fullest = *std::ranges::max_element(engine::kControllers, {}, [](const engine::ControllerModel& model) {
        // Counting spaces ranks the models by how many controller numbers they list, as n numbers
        // in a list have n - 1 spaces between them. On a tie the first model wins.
        return std::ranges::count(std::string(model.knobCCs) + model.secondCCs, ' ');
    });
    controls::choose(engine::layoutId(fullest));
    rig.press(Button::MapKnobs);
    // The layout is read only here, after choose has set it, so the cell belongs to the chosen
    // model.
    rig.click(editor::hardwareCell(*controls::state().layout, 2).centre());
}

/// The hardest cycle to picture: every sample a fresh full-scale value.
void noiseCycle(EditorRig& rig) {
    open(rig, {Button::Preview1});
    engine::Cycle cycle{};
    // The seed is fixed, so the cycle and its picture are the same on each run.
    engine::Rng rng = engine::Rng::warmedUp(7);
    for (float& sample : cycle) sample = rng.bipolar();
    rig.sound.waves[0].set(cycle);
    // The wave was written straight into the sound, so the change is counted by hand, before the
    // tick that should pick it up.
    ++rig.sound.changeCount;
    rig.tick();
}

void browser(EditorRig& rig) {
    open(rig, {Button::PresetName});
    rig.click(editor::styleTagBox(static_cast<int>(engine::Style::Trance)).centre());
    const editor::Box line = editor::kPresetList.line(3);
    rig.click(line.centre());
    // The same row is clicked a second time, 12 units in from its left edge, to reach what sits
    // there and not the middle of the line.
    rig.click({line.x + 12, line.centre().y});
}

// Only the standalone scene names a host kind; the rest take the default of EditorScene. Names
// should stay unique, since a search stops at the first match.
constexpr auto kScenes = std::to_array<EditorScene>({
    {"synth", synth},
    {"standalone", standalone, HostKind::Standalone},
    {"sequencer", sequencer},
    {"arpeggiator", arpeggiator},
    {"phrases", phrases},
    {"morph", morph},
    {"recording", recording},
    {"effects", effects},
    {"compressor", compressor},
    {"unison", unison},
    {"wave",
     [](EditorRig& rig) {
         open(rig, {Button::Preview1, Button::SuperSaw});
     }},
    {"noise", noiseCycle},
    {"harmonics",
     [](EditorRig& rig) {
         open(rig, {Button::Preview2, Button::Pulse, Button::HarmonicsMode});
     }},
    {"controller", controller},
    {"browser", browser},
});

} // namespace

std::span<const EditorScene> editorScenes() {
    return kScenes;
}

// The reference points into the static table, so it stays valid for the whole run. An unknown name
// throws instead of giving a default scene.
const EditorScene& editorScene(std::string_view name) {
    const auto* scene = std::ranges::find(kScenes, name, &EditorScene::name);
    if (scene == kScenes.end()) throw std::invalid_argument("no scene is called " + std::string(name));
    return *scene;
}

// The preferences are not tied to one editor, so other open editors can pick them up too. A tick
// of 0 ms lets this one do so without time passing for anything that moves.
void dress(OpenEditor& editor, int skin, int percent) {
    editor::preferences::setSkin(skin);
    editor::preferences::setScalePercent(percent);
    editor.tick(0);
}

} // namespace test
