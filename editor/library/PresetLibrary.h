// The presets, as the rest of the editor reaches them: browser, menus, saving and sharing.
#pragma once

#include "editor/library/Saving.h"
#include "editor/library/Sharing.h"

namespace editor {

class PresetLibrary {
public:
    PresetLibrary(Context base, Navigation& pages, GeneratorJobs& generator)
        : context(base), navigation(pages), current(base, generator) {}

    /// The previous (-1) or next (+1) preset: of the browser's list while a filter is set, else of the menu.
    void step(int direction);
    void presetMenu();
    /// The buttons of the browser page.
    void press(Button button);

private:
    Context context;
    Navigation& navigation;

public:
    CurrentPreset current;
    Browser browser{context, navigation, current};
    Saving saving{context, navigation, current, browser};
    Sharing sharing{context, current, browser};
};

} // namespace editor
