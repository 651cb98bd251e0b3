/*
 * Passes the preset buttons, the steps and the choices of the preset menu on to the browser, the
 * current preset or the sharing. Where a sound is loaded here through the current preset,
 * browser.followSound() comes after it, so that a browser page on show marks the right row.
 */
#include "editor/library/PresetLibrary.h"

#include "editor/library/Folders.h"
#include "editor/library/PresetMenus.h"
#include "engine/sound/Instrument.h"
#include "platform/Services.h"

namespace editor {

void PresetLibrary::step(int direction) {
    // A narrowed browser list comes first, even when the page is hidden. It sets its own current
    // row, so followSound() is needed only after stepMenu().
    if (browser.stepFound(direction)) return;
    current.stepMenu(direction);
    browser.followSound();
}

void PresetLibrary::presetMenu() {
    // Has to live until the end, because the id chosen is looked up in its files and shelves.
    const QuickMenu menu(context.instrument.name(), current.presetPath);
    const int id = context.dialogs.popup(menu.entries, navigation.box(Button::PresetName));
    switch (id) {
    case 0: return;
    case QuickMenu::kShare: return sharing.sharePreset();
    case QuickMenu::kCopy: return sharing.copyText();
    case QuickMenu::kPaste: return sharing.pasteText();
    case QuickMenu::kAdd: return sharing.addFromPanel();
    case QuickMenu::kOpenFolder: return platform::reveal(presetFolder());
    default: break;
    }
    // The ids lie in ranges, factory presets lowest, then shelves, then files, and are tested from
    // the top down. If kFirstFile were 1000, id 1002 would be files[2]. A new range has to keep to
    // this order.
    if (id >= QuickMenu::kFirstFile)
        current.openPreset(menu.files[static_cast<std::size_t>(id - QuickMenu::kFirstFile)]);
    else if (id >= QuickMenu::kFirstShelf)
        sharing.shareCategory(menu.shelves[static_cast<std::size_t>(id - QuickMenu::kFirstShelf)]);
    else
        current.preset(id - QuickMenu::kFirstFactory);
    browser.followSound();
}

// Buttons are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
void PresetLibrary::press(Button button) {
    switch (button) {
    case Button::Collection: return browser.chooseCollection();
    case Button::PlayedOrSequences: return browser.chooseSequences();
    case Button::FavouritePresets: return browser.toggleFavouritesOnly();
    case Button::ShowAll: return browser.showAll();
    case Button::SharePreset: return sharing.sharePreset();
    // A shelf chosen in presetMenu() already names its category. Here it is still to be chosen, so
    // the button's box goes along.
    case Button::ShareCategory: return sharing.shareCategoryFromMenu(navigation.box(button));
    case Button::CopyText: return sharing.copyText();
    case Button::PasteText: return sharing.pasteText();
    case Button::AddFromFile: return sharing.addFromPanel();
    case Button::OpenFolder: return platform::reveal(presetFolder());
    default: return;
    }
}
#pragma GCC diagnostic pop

} // namespace editor
