/*
 * Gives the buttons their boxes and decides when they show. layoutButtons() fills in boxes for all
 * pages at once, and visible() is asked separately, so boxes of different pages may overlap and a
 * box alone does not mean that its button is there. Both parts lean on the order of the Button
 * enum: runs in the table and the ranges given to within() take in whatever lies between, so a
 * value inserted or moved there changes places and visibility together.
 */
#include "editor/layout/ButtonLayout.h"

namespace editor {
namespace {

using enum Button;

/// One button, or a run of equal ones at equal distances.
struct Placement {
    // Only the first button of a run is named; the others are the enum values that follow it.
    Button first;
    Box box;
    int count = 1;
    // From one button's corner to the next one's. It has no effect when the count is 1.
    Point step{};
};

// Boxes are x, y, width and height in design units. Unison1 with a count of 3 and a step of 296
// puts three buttons at x 212, 508 and 804; SharePreset steps downwards, from y 340 by 26 each
// time.
constexpr Placement kPlacements[] = {
    // Top bar
    {PreviousPreset, {290, 20, 24, 32}},
    {PresetName, {315, 20, 172, 32}},
    {QuickMenu, {488, 20, 25, 32}},
    {NextPreset, {514, 20, 24, 32}},
    {Save, {544, 20, 50, 32}},
    {Undo, {604, 20, 50, 32}},
    {Redo, {656, 20, 50, 32}},
    {SynthTab, {720, 20, 74, 32}},
    {SequencerTab, {796, 20, 98, 32}},
    {MorphTab, {896, 20, 74, 32}},
    {FxTab, {972, 20, 52, 32}},
    {Settings, {1036, 20, 70, 32}},
    // Generator strip
    {Kind, {24, 540, 92, 26}},
    {Character, {120, 540, 98, 26}},
    {Played, {222, 540, 102, 26}},
    {NewSound, {24, 576, 144, 36}},
    {Vary, {174, 576, 72, 36}},
    {Polish, {252, 576, 72, 36}},
    // Keyboard strip
    {Keyboard, {1008, 647, 96, 22}},
    {OctaveDown, {86, 714, 37, 28}},
    {OctaveUp, {125, 714, 37, 28}},
    {Tap, {1028, 736, 76, 26}},
    // Synth page
    {Unison1, {212, 94, 72, 22}, 3, {296, 0}},
    {Preview1, {24, 122, 88, 98}, 3, {296, 0}},
    {Lfo1, {992, 279, 33, 21}, 3, {35, 0}},
    // Wave editor
    {WaveOsc1, {32, 100, 66, 28}, 3, {68, 0}},
    {ShapeMode, {254, 100, 74, 28}},
    {HarmonicsMode, {330, 100, 94, 28}},
    {Sine, {112, 460, 74, 28}, 3, {78, 0}},
    {SuperSaw, {346, 460, 88, 28}},
    {Square, {438, 460, 74, 28}},
    {Pulse, {516, 460, 74, 28}},
    {Smooth, {608, 460, 74, 28}},
    {Normalise, {686, 460, 92, 28}},
    {Invert, {782, 460, 74, 28}},
    {LoadWave, {874, 460, 84, 28}},
    {SaveWave, {962, 460, 84, 28}},
    {WaveUndo, {898, 100, 84, 28}},
    {Done, {988, 100, 100, 28}},
    // Sequencer page
    {SequencerPower, {32, 98, 80, 40}},
    {SequenceCard, {120, 98, 172, 40}},
    {ArpeggiatorCard, {296, 98, 172, 40}},
    {PhraseCard, {472, 98, 172, 40}},
    {ClearSteps, {1004, 102, 84, 32}},
    // Phrase view
    {Play, {662, 102, 40, 32}, 3, {44, 0}},
    {SaveMidi, {832, 102, 130, 32}},
    {ToPianoRoll, {968, 102, 124, 32}},
    {GenreFilter, {32, 146, 104, 26}},
    {StyleFilter, {140, 146, 166, 26}},
    {RoleFilter, {310, 146, 96, 26}},
    {FavouritePhrases, {410, 146, 110, 26}},
    {PhrasePageUp, {424, 460, 46, 26}},
    {PhrasePageDown, {474, 460, 46, 26}},
    {PreviousPhrase, {1006, 144, 40, 26}},
    {NextPhrase, {1052, 144, 40, 26}},
    {Flair, {600, 350, 70, 24}},
    {RollFlair, {676, 350, 104, 24}},
    // Morph page
    {MorphOff, {890, 100, 64, 30}, 3, {68, 0}},
    {BuiltInRecording, {32, 100, 220, 30}},
    {LoadRecording, {258, 100, 84, 30}},
    {Record, {346, 100, 84, 30}},
    {Earlier, {32, 458, 76, 28}},
    {Later, {112, 458, 76, 28}},
    {IntoBass, {174, 372, 122, 32}, 6, {130, 0}},
    // FX and compressor pages
    {CompressorSettings, {740, 462, 124, 26}},
    {CompressorStyles, {740, 430, 124, 26}},
    {ResetEqPoint, {648, 454, 62, 24}},
    {SoloLow, {314, 186, 56, 22}, 3, {358, 0}},
    // Controller page
    {ControllerModel, {32, 100, 400, 28}},
    {MapKnobs, {440, 100, 132, 28}},
    {TeachPrevious, {608, 432, 236, 28}},
    {TeachNext, {852, 432, 236, 28}},
    // Browser
    {Collection, {32, 100, 190, 28}},
    {PlayedOrSequences, {502, 100, 176, 28}},
    {FavouritePresets, {686, 100, 128, 28}},
    {ShowAll, {822, 100, 100, 28}},
    {SharePreset, {32, 340, 150, 24}, 6, {0, 26}},
};

// Buttons are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
bool visibleOnSequencer(Button button, const PageChoices& choices) {
    // The power button and the three cards stay in both views, as they are the way from one to the
    // other. ClearSteps and ToPianoRoll overlap in the table, but the first needs the step view
    // and the second the phrase view, so they never show together.
    switch (button) {
    case SequencerPower:
    case SequenceCard:
    case ArpeggiatorCard:
    case PhraseCard: return true;
    case ClearSteps: return !choices.phraseView;
    case ToPianoRoll: return choices.phraseView && choices.insideFL;
    // ToPianoRoll has its own case above, so this range cannot show it outside FL.
    default: return choices.phraseView && within(button, SaveMidi, Stop);
    }
}
#pragma GCC diagnostic pop

// Answers only for buttons that depend on the page; visible() deals with the others first.
bool visibleOnPage(Button button, const Showing& showing) {
    switch (showing.choices.page) {
    case EditorPage::Wave1:
    case EditorPage::Wave2:
    case EditorPage::Wave3: return within(button, WaveOsc1, WaveUndo);
    case EditorPage::Synth: return within(button, Unison1, Preview3);
    case EditorPage::Sequencer: return visibleOnSequencer(button, showing.choices);
    case EditorPage::Morph:
        // Earlier and Later are asked for before the wider range, so that they follow
        // excerptMovable alone.
        return within(button, Earlier, Later) ? showing.excerptMovable : within(button, MorphOff, IntoDrone);
    case EditorPage::Fx: return within(button, CompressorSettings, ResetEqPoint);
    // CompressorStyles is named singly because it also has a place among the FX page's buttons;
    // layoutButtons() moves it for this page.
    case EditorPage::Compressor: return button == CompressorStyles || within(button, SoloLow, SoloHigh);
    case EditorPage::Controller:
        return button == ControllerModel || button == MapKnobs || within(button, TeachPrevious, TeachNext);
    case EditorPage::Browser: return within(button, Collection, OpenFolder);
    case EditorPage::Every:
    case EditorPage::Unison: return false;
    }
    return false;
}

} // namespace

// Starts from the table and then makes the moves that depend on the choices. Outside FL, SaveMidi
// goes to x 962, where its width of 130 ends at 1092, the same right edge as ToPianoRoll's 968 +
// 124. The result has to be made anew when the page or the host changes.
PerButton<Box> layoutButtons(const PageChoices& choices) {
    PerButton<Box> buttons;
    for (const auto& [first, box, count, step] : kPlacements) {
        for (int i = 0; i < count; ++i) {
            const auto steps = static_cast<float>(i);
            buttons[first + i] = {box.x + steps * step.x, box.y + steps * step.y, box.w, box.h};
        }
    }
    // With no piano roll to write to, saving takes that button's place.
    if (!choices.insideFL) buttons[SaveMidi].x = 962;
    // On this page the button sits at the top left and is 90 wide instead of 124.
    if (choices.page == EditorPage::Compressor) buttons[CompressorStyles] = {32, 100, 90, 28};
    return buttons;
}

// Buttons are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
bool visible(Button button, const Showing& showing) {
    // The cases here do not depend on which main page is open. Tap needs both the keyboard strip,
    // in which it lies, and a stand-alone host.
    switch (button) {
    case QuickMenu:
    case Keyboard: return true;
    case OctaveDown:
    case OctaveUp: return showing.keyboardShown;
    case Tap: return showing.keyboardShown && showing.standalone;
    case Done: return !isMainPage(showing.choices.page);
    // The top bar and generator strip show everywhere; what is left is up to the page.
    default: return within(button, PreviousPreset, Polish) || visibleOnPage(button, showing);
    }
}
#pragma GCC diagnostic pop

} // namespace editor
