// The presets, as the rest of the editor reaches them: browser, menus, saving and sharing.
#pragma once

#include "editor/Navigation.h"
#include "editor/library/BrowserList.h"

namespace editor {

class GeneratorJobs;

class PresetLibrary {
public:
    PresetLibrary(Context /*context*/, Navigation& /*navigation*/, GeneratorJobs& /*generator*/) {}

    /// The previous (-1) or next (+1) preset: of the browser's list while a filter is set, else of the menu.
    void step(int /*direction*/) {}
    void presetMenu() {}
    void savePreset() {}
    void addFrom(const std::string& /*path*/) {}

    const BrowserList& browser() const { return list; }
    void openBrowser() {}
    /// The browser's own buttons.
    void press(Button /*button*/) {}
    /// False when the point is outside the page.
    bool browserDown(Point /*at*/, bool /*doubleClick*/) { return false; }
    bool browserRight(Point /*at*/) { return false; }
    /// A turn of the wheel, which moves the list down by `rows` if the pointer is on it.
    void scroll(Point /*at*/, int /*rows*/) {}
    void searchKey(SearchKey /*key*/) {}
    /// While the browser is shown: follows the search field. True when the page must be drawn again.
    bool poll() { return false; }

private:
    BrowserList list;
};

} // namespace editor
