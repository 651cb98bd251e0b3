// The names of the editor's pages and buttons, and of whatever can lie under the pointer.
#pragma once

#include "engine/effects/FxOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace editor {

/// Synth, Sequencer, Morph and Fx are the main pages, chosen by the tabs. The others lie over a main page.
enum class EditorPage : std::int8_t {
    Every = -1, ///< not a page: marks the controls and sections of the bottom strip
    Wave1,
    Wave2,
    Wave3,
    Synth,
    Sequencer,
    Morph,
    Fx,
    Unison,
    Compressor,
    Controller,
    Browser,
};

constexpr bool isWavePage(EditorPage page) {
    return page >= EditorPage::Wave1 && page <= EditorPage::Wave3;
}

constexpr bool isMainPage(EditorPage page) {
    return page >= EditorPage::Synth && page <= EditorPage::Fx;
}

/// Where two visible buttons overlap, the earlier one here is hit.
// clang-format off
enum class Button : std::uint8_t {
    // Top bar and generator strip
    PreviousPreset, PresetName, NextPreset, Save, Undo, Redo, SynthTab, SequencerTab, MorphTab, FxTab, Settings,
    Kind, Character, Played, NewSound, Vary, Polish,
    // Synth page
    Unison1, Unison2, Unison3, Lfo1, Lfo2, Lfo3, Preview1, Preview2, Preview3,
    // Wave editor
    WaveOsc1, WaveOsc2, WaveOsc3, ShapeMode, HarmonicsMode, Sine, Triangle, Saw, Square, Pulse, SuperSaw,
    Smooth, Normalise, Invert, LoadWave, SaveWave, WaveUndo,
    Done,
    // Sequencer page
    SequencerPower, ClearSteps,
    // Morph page
    MorphOff, MorphStab, MorphLoop, BuiltInRecording, LoadRecording, Record, Earlier, Later,
    IntoBass, IntoKeys, IntoPluck, IntoLead, IntoPad, IntoDrone,
    // FX and compressor pages
    CompressorSettings, CompressorStyles, ResetEqPoint, SoloLow, SoloMid, SoloHigh,
    ControllerModel, SequenceCard, ArpeggiatorCard, MapKnobs,
    // Browser
    Collection, PlayedOrSequences, FavouritePresets, ShowAll, SharePreset, ShareCategory, CopyText, PasteText,
    AddFromFile, OpenFolder,
    QuickMenu,
    // Keyboard strip
    Keyboard, OctaveDown, OctaveUp, Tap,
    TeachPrevious, TeachNext,
    // Phrase view
    PhraseCard, SaveMidi, ToPianoRoll, GenreFilter, StyleFilter, RoleFilter, FavouritePhrases, PhrasePageUp,
    PhrasePageDown, PreviousPhrase, NextPhrase, Flair, RollFlair, Play, Pause, Stop,
};
// clang-format on

inline constexpr int kNumButtons = static_cast<int>(Button::Stop) + 1;
static_assert(kNumButtons == 103);

/// Buttons that come in runs are counted from their first: `Button::SoloLow + band`, `button - Button::SoloLow`.
constexpr Button operator+(Button first, int offset) {
    return static_cast<Button>(static_cast<int>(first) + offset);
}

constexpr int operator-(Button button, Button first) {
    return static_cast<int>(button) - static_cast<int>(first);
}

constexpr bool within(Button button, Button first, Button last) {
    return button >= first && button <= last;
}

/// An array looked up by name. A constant one is written with a value for each key, in the keys' order, so that a key
/// appended without its value fails to build.
template <class Key, class Value, std::size_t Size> struct KeyedArray {
    std::array<Value, Size> values{};

    constexpr KeyedArray() = default;
    template <std::size_t kValues> constexpr explicit KeyedArray(const Value (&all)[kValues]) {
        static_assert(kValues == Size, "a value for each key");
        std::ranges::copy(all, values.begin());
    }

    constexpr Value& operator[](Key key) { return values[static_cast<std::size_t>(key)]; }
    constexpr const Value& operator[](Key key) const { return values[static_cast<std::size_t>(key)]; }
};

template <class Value> using PerButton = KeyedArray<Button, Value, kNumButtons>;
template <class Value> using PerEffect = KeyedArray<engine::Effect, Value, engine::kEffectCount>;

inline constexpr std::array kEffects{engine::Effect::Distortion, engine::Effect::Phaser, engine::Effect::Chorus,
                                     engine::Effect::Delay,      engine::Effect::Reverb, engine::Effect::Compressor,
                                     engine::Effect::Equalizer};
static_assert(kEffects.size() == engine::kEffectCount, "every effect");

/// The things on the keyboard strip that can be dragged.
enum class StripPart : std::uint8_t { Keys, PitchWheel, ModWheel, Tempo };

/// The items of the phrase view are numbered in four runs, which start here.
namespace phrase_item {
inline constexpr int kFirstSetting = 0; ///< key, scale, octave, speed, swing, feel, hold
inline constexpr int kFirstFlair = 10;  ///< plus 4 x part + column
inline constexpr int kFirstRow = 100;   ///< plus the line of the list, counted from the first one shown
inline constexpr int kFirstStar = 200;  ///< likewise
} // namespace phrase_item

/// What lies under the pointer. The default is nothing.
struct Item {
    enum class Kind : std::uint8_t { None, Control, Button, Tile, Panel, Strip, Phrase };

    Kind kind = Kind::None;
    int index = 0;

    /// A control goes by its place in the layout's list, which holds only until the next layout.
    static constexpr Item control(int index) { return {Kind::Control, index}; }
    static constexpr Item button(Button button) { return {Kind::Button, static_cast<int>(button)}; }
    /// An effect's tile in the signal path, and the header of its panel.
    static constexpr Item tile(engine::Effect effect) { return {Kind::Tile, static_cast<int>(effect)}; }
    static constexpr Item panel(engine::Effect effect) { return {Kind::Panel, static_cast<int>(effect)}; }
    static constexpr Item strip(StripPart part) { return {Kind::Strip, static_cast<int>(part)}; }
    static constexpr Item phrase(int number) { return {Kind::Phrase, number}; }

    constexpr explicit operator bool() const { return kind != Kind::None; }
    constexpr bool operator==(const Item&) const = default;
};

/// What the pointer is on and what it holds.
struct PointerState {
    Item hovered;
    Item pressed;             ///< the control being dragged; the layout stands still meanwhile
    bool eqHover = false;     ///< over the equalizer graph, with no item in the way
    bool doubleClick = false; ///< the last press was the second of a pair

    constexpr bool isOn(Item item) const { return hovered == item || pressed == item; }
};

} // namespace editor
