// The sound changes under the editor all the time, and nobody tells it: the host automates, MIDI turns knobs and steps
// presets, the audio thread fills meters, a job finishes, another editor changes a preference. So on every tick, after
// every edit and before every frame, the editor compares what it last showed with what is there now.
#pragma once

#include "editor/input/KeyboardStrip.h"
#include "editor/pages/Pages.h"
#include "editor/poll/Meters.h"
#include "editor/poll/Signatures.h"
#include "editor/poll/Spectrum.h"
#include "engine/sound/KeyMask.h"

namespace editor {

class ChangePoll {
public:
    ChangePoll(Context context, Mirror& mirror, Navigation& navigation, KeyboardStrip& strip, Pages pages);

    /// Acts on what it finds. True when everything must be drawn again; otherwise what must has been hurt.
    bool changed(const EditorView& view);

    Meters meters;
    Spectrum spectrum;
    Signatures signatures;

private:
    /// What the keyboard strip last showed.
    struct Keys {
        std::optional<int> stripNote;
        int typingKeys = 0;
        engine::KeyMask::Words held{};

        bool operator==(const Keys&) const = default;
    };

    // Each of the steps that answer is true when it calls for a whole frame.
    bool takePresetSteps();
    bool pollPage();
    bool followSound();
    bool followPreferences();
    void watchStrip();

    Context context;
    Mirror& mirror;
    Navigation& navigation;
    KeyboardStrip& strip;
    Pages pages;

    int shownChange = -1;
    int shownSkin;
    float morphPosShown = 0;
    Keys keysShown;
    float bendShown = 0, modShown = 0;
    std::pair<long, bool> tempoShown; ///< in tenths, and whether a MIDI clock sets it
};

} // namespace editor
