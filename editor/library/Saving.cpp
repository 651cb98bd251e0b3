/*
 * Saves the current sound as a preset file. The menu's answer leads either through prompts for a
 * category and a name, whose callbacks carry on the chain, or straight to a file panel. Both ways
 * end in writePreset, which names the sound, writes it, and only then makes the file the current
 * preset.
 */
#include "editor/library/Saving.h"

#include "editor/library/Folders.h"
#include "editor/library/PresetMenus.h"
#include "engine/sound/Instrument.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/WideText.h"

#include <filesystem>

namespace editor {

using platform::wideText;

void Saving::savePreset() {
    const SaveMenu menu(current.categoryNow());
    const int id = context.dialogs.popup(menu.entries, navigation.box(Button::Save));
    if (id == SaveMenu::kNewCategory)
        askCategoryName();
    else if (id == SaveMenu::kElsewhere)
        saveElsewhere();
    else if (id >= SaveMenu::kFirstCategory)
        askPresetName(menu.categories[static_cast<std::size_t>(id - SaveMenu::kFirstCategory)]);
}

void Saving::askCategoryName() {
    const auto named = [this](const std::wstring& text) {
        const std::string typed = platform::utf8(text);
        // Checked here because shelfName turns an empty name into "My presets", and the sound
        // would be saved there unasked.
        if (engine::cleanName(typed, engine::kCategoryNameBytes).empty())
            platform::beep();
        else
            askPresetName(shelfName(typed));
    };
    context.entry.ask(Prompt::CategoryName, L"New category", navigation.box(Button::PresetName), named);
}

void Saving::askPresetName(const std::string& category) {
    // The category is captured by value: the reference may point into the menu local to
    // savePreset, which is gone once that returns.
    const auto named = [this, category](const std::wstring& text) { saveNamed(platform::utf8(text), category); };
    context.entry.ask(Prompt::PresetName, wideText(context.instrument.name()), navigation.box(Button::PresetName),
                      named, category);
}

void Saving::saveNamed(const std::string& typed, const std::string& category) {
    const std::string name = engine::cleanName(typed, engine::kPresetNameBytes);
    if (name.empty()) return platform::beep();
    const std::string path = placeFor(category, name);

    // Typing a preset's name replaces it. A longer name that merely begins the same must not.
    const bool cut = name != engine::cleanName(typed, typed.size());
    // If the check itself fails, exists answers false and the save goes ahead; a real obstacle
    // then shows up when writing.
    std::error_code ignored;
    if (cut && std::filesystem::exists(path, ignored)) return platform::beep();

    if (writePreset(path, category))
        context.status.say(L"Saved in " + wideText(category) + L". Find it in the preset menu");
}

void Saving::saveElsewhere() {
    const std::string name = engine::cleanName(context.instrument.name(), engine::kPresetNameBytes);
    const std::string path = context.dialogs.askSave(presetFolder(), name, kPresetType);
    // An empty path means that no place was chosen. The file records the sound's present category,
    // wherever it is put.
    if (!path.empty()) writePreset(path, current.categoryNow());
}

bool Saving::writePreset(const std::string& path, const std::string& category) {
    // The sound is renamed before its bytes are taken, so that the file carries the new name. The
    // former name is kept to undo this if writing fails.
    const std::string formerName = context.instrument.name();
    current.nameAfter(path);
    context.surface.repaint();
    if (!platform::writeFile(path, current.asFile(category))) {
        // The sound is not that file: it keeps the name it had.
        context.instrument.setName(formerName);
        context.status.clear(); // an earlier "Saved in" may still be showing
        context.dialogs.message(kPresetNotSaved);
        return false;
    }
    // Set only after the write has succeeded, so a failed save does not make the sound point to a
    // file that was never written.
    current.presetPath = path;
    context.host.stateChanged();
    browser.followLibrary();
    return true;
}

} // namespace editor
