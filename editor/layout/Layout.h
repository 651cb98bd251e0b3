// Where every control, section plate and button lies. The layout is a pure function of a handful of inputs.
#pragma once

#include "editor/layout/Box.h"
#include "editor/layout/Ids.h"
#include "engine/core/Sizes.h"
#include "engine/params/Param.h"

#include <optional>
#include <vector>

namespace editor {

using engine::Param;

enum class Type : std::uint8_t {
    Knob,
    BigKnob,
    Fader,
    Selector,     ///< a choice: pressing it opens a menu, or flips it when there are only two
    LengthMarker, ///< the ruler above the sequencer's steps
    MorphSlider,
    Splitter, ///< a line in a wide box, placed by a crossover frequency
};

/// One laid-out control. A parameter may have several.
struct Ctl {
    Param param{};
    Type type = Type::Knob;
    Box box;
    EditorPage page = EditorPage::Every;
    const wchar_t* label = nullptr; ///< null for the parameter's short name

    constexpr bool shownOn(EditorPage shown) const { return page == EditorPage::Every || page == shown; }
};

/// One titled plate.
struct Section {
    const char* title = "";
    Box box;
    std::optional<engine::Effect> effect; ///< set for the panels of the FX page
    EditorPage page = EditorPage::Every;

    constexpr bool shownOn(EditorPage mainPage) const { return page == EditorPage::Every || page == mainPage; }
};

/// What the layout takes from the sound.
struct SoundForm {
    engine::FxOrder slotOrder = engine::kFxDefault;
    bool delaySoft = true;  ///< the delay shows Tone in place of its filter's Cutoff
    bool arpLayout = false; ///< the Sequencer page shows the arpeggiator's controls

    bool operator==(const SoundForm&) const = default;
};

/// What the layout takes from the editor.
struct PageChoices {
    EditorPage page = EditorPage::Synth;
    bool phraseView = false; ///< the Sequencer page shows the phrase player
    int lfoShown = 0;        ///< 0..2
    int eqPoint = 2;         ///< a row of kEqPoints; the first bell to begin with
    bool insideFL = true;
};

struct Layout {
    static constexpr Box plate{14, 88, 1092, 412};      ///< what the pages other than Synth and FX are drawn on
    static constexpr Box drawArea{32, 140, 1056, 306};  ///< the wave editor's canvas
    static constexpr Box stepArea{72, 166, 1016, 248};  ///< the sequencer's grid
    static constexpr Box morphArea{76, 140, 1012, 154}; ///< the picture of the recording
    static constexpr Box eqBox{262, 348, 302, 144};     ///< the equalizer's graph
    static constexpr Box meterBox{1028, 508, 78, 132};  ///< the OUT section
    static constexpr Box hintBox{16, 649, 988, 20};     ///< the hint line
    static constexpr Box fxBands{738, 348, 358, 70};    ///< the compressor's three bands on the FX page
    static constexpr Box pageBands{32, 138, 1056, 34};  ///< and on its own page
    static constexpr float kPanelHeaderHeight = 26;

    /// The transfer graph of one band on the compressor's page.
    static constexpr Box bandGraph(int band) { return {32 + 358 * static_cast<float>(band), plate.y + 92, 344, 140}; }

    /// The tile at a position of the signal path.
    static constexpr Box tileAt(std::size_t position) {
        return {100 + 144.2f * static_cast<float>(position), plate.y, 134, 30};
    }

    /// The controls of all pages, in the order they are drawn and hit.
    std::vector<Ctl> ctls;
    std::vector<Section> sections;
    PerButton<Box> buttons;
    PerEffect<Box> tileBoxes;
    PerEffect<Box> panelBoxes;
    SoundForm builtFor;

    const Box& previewBox(int osc) const { return buttons[Button::Preview1 + osc]; }

    /// The control that an item names, or null for any other item.
    const Ctl* control(Item item) const {
        const auto index = static_cast<std::size_t>(item.index);
        return item.kind == Item::Kind::Control && index < ctls.size() ? &ctls[index] : nullptr;
    }
};

Layout layout(const SoundForm& sound, const PageChoices& choices);

/// The box that shows a selector's value and that its menu hangs from: a tall control keeps room for a caption.
Box selectorBox(const Box& control);

} // namespace editor
