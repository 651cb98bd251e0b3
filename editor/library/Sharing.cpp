/*
 * Sends presets out as a file, a pack or text, and takes them in again. Outgoing files all pass
 * through handOver, which writes, reveals and reports. Incoming files go through addFrom, which
 * tells packs from single presets; each sound is tried in a spare instrument before it is stored,
 * and a stored one is then opened from its place in the library. Pasted text is loaded directly
 * and has no file until the user saves it.
 */
#include "editor/library/Sharing.h"

#include "editor/library/PresetMenus.h"
#include "editor/library/Saving.h"
#include "engine/presets/PresetText.h"
#include "engine/sound/Instrument.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/WideText.h"

namespace editor {

using platform::wideText;

void Sharing::sharePreset() {
    const std::string name = engine::cleanName(context.instrument.name(), engine::kPresetNameBytes);
    const std::string path = context.dialogs.askSave(platform::desktop(), name.empty() ? "Preset" : name, kPresetType);
    if (path.empty()) return;
    handOver(path, current.asFile(current.categoryNow()),
             L"Send that file to anyone with Veltrinox: they drop it on the window and it is in their presets",
             kPresetNotSaved);
}

void Sharing::shareCategory(const Shelf& shelf) {
    const std::string name = engine::cleanName(shelf.name, engine::kCategoryNameBytes);
    const std::string path = context.dialogs.askSave(platform::desktop(), name, kPresetType);
    if (path.empty()) return;

    std::vector<engine::PackEntry> entries;
    for (const std::string& file : shelf.files) {
        auto preset = readPreset(file);
        // A file that cannot be read is left out without stopping the rest. The message counts
        // what was packed, so of five files with one unreadable it says 4.
        if (!preset) continue;
        // The folder decides the category: whatever the file recorded before is overwritten in the
        // pack, while the file on disk stays as it is.
        preset->meta.category = shelf.name;
        entries.push_back(engine::presetFile(preset->sound, preset->meta));
    }
    handOver(path, engine::packFile(entries, {shelf.name, "", "", ""}),
             std::to_wstring(entries.size()) +
                 L" presets in one file: whoever drops it on Veltrinox gets the whole category",
             L"The category could not be saved there. Try another folder.");
}

void Sharing::shareCategoryFromMenu(const Box& under) {
    const std::vector<Shelf> shelves = library();
    // Ids start at 1 because 0 stands for no choice, hence the id - 1 below. The menu and the
    // lookup must use the same listing: a fresh one could have its shelves in other places.
    const Menu menu = shelvesToShare(shelves, 1);
    if (menu.empty())
        context.status.say(L"Save a preset of your own first: a category to share holds your own presets");
    else if (const int id = context.dialogs.popup(menu, under); id > 0)
        shareCategory(shelves[static_cast<std::size_t>(id - 1)]);
}

void Sharing::handOver(const std::string& path, engine::ByteSpan file, const std::wstring& success,
                       const wchar_t* failure) {
    // Returns before revealing anything, so the user is never shown a file that was not written.
    if (!platform::writeFile(path, file)) return context.dialogs.message(failure);
    platform::revealFile(path);
    context.status.say(success);
}

void Sharing::copyText() {
    const std::string text = engine::presetText(context.instrument);
    // An empty text is the sign that the sound does not fit into one, not that there is no sound.
    if (text.empty())
        context.dialogs.message(L"This sound plays a Morph instrument made from your own recording, which is too big "
                                L"for text. Use Share this preset as a file instead.");
    else if (platform::copyText(text))
        context.status.say(L"Copied. Paste it into a chat or forum: anyone can load it with Paste preset from text");
    else
        platform::beep();
}

void Sharing::pasteText() {
    const std::string text = context.dialogs.clipboardText();
    engine::Bytes sound;
    if (!engine::fromPresetText(text, sound)) {
        // The prefix is looked for anywhere in the clipboard, to tell a damaged or newer preset
        // text from something unrelated.
        const bool meantForUs = text.find(engine::kPresetTextPrefix) != std::string::npos;
        return context.dialogs.message(meantForUs
                                           ? L"That preset text is incomplete, or it was made by a newer Veltrinox."
                                           : L"Copy some preset text first. It starts with Veltrinox:");
    }
    if (!context.edits.load(sound, ModWheel::Keep)) return;
    // The new sound comes from no file, so the old path has to go, or the previous preset would
    // still count as the current one. If loading fails, the path stays with the sound it belongs
    // to.
    current.presetPath.clear();
    context.status.say(L"Pasted. Use Save to keep it in your presets");
    browser.followLibrary();
}

void Sharing::addFromPanel() {
    if (const std::string path = context.dialogs.askOpen({kPresetType}); !path.empty()) addFrom(path);
}

void Sharing::addFrom(const std::string& path) {
    engine::Bytes file;
    // Files are read up to 64 MiB, the limit that applies to packs and single presets alike.
    if (!platform::readFile(path, file, kLargestPresetFile))
        return context.dialogs.message(L"That file could not be read.");

    // A damaged or empty pack is no sound either, and is refused as one.
    std::vector<engine::PackEntry> entries;
    engine::PresetMeta meta;
    // The pack's own category applies to all its presets; those recorded in the entries do not
    // choose the folder.
    if (engine::readPack(file, entries, meta) && !entries.empty())
        addPack(entries, shelfName(meta.category));
    else
        addPreset(file, path);
    browser.followLibrary();
}

void Sharing::addPack(const std::vector<engine::PackEntry>& entries, const std::string& category) {
    // A separate instrument, reused for all entries, so that testing them does not disturb the
    // sound being played.
    const auto trial = std::make_unique<engine::Instrument>();
    bool anySound = false;
    std::vector<std::string> added;
    for (const engine::PackEntry& entry : entries) {
        if (!trial->load(StoredPreset(entry).sound)) continue;
        anySound = true;
        // The empty name makes install use the one inside the sound, since an entry has no file
        // name. A preset that is already there counts as added too, because install answers its
        // path: adding the same pack twice reports the same number.
        if (std::string path = install(entry, category, ""); !path.empty()) added.push_back(std::move(path));
    }
    // A pack of damaged entries holds no preset at all. One whose presets could not be stored says how many were.
    if (!anySound) return context.dialogs.message(kNotAPreset);
    if (!added.empty()) current.openPreset(added.front());
    context.status.say(std::to_wstring(added.size()) + L" presets added to " + wideText(category) +
                       L". They are in the preset menu");
}

void Sharing::addPreset(const engine::Bytes& file, const std::string& path) {
    const StoredPreset preset(file);
    if (!std::make_unique<engine::Instrument>()->load(preset.sound)) return context.dialogs.message(kNotAPreset);

    const std::string category = shelfName(preset.meta.category);
    // A file already in the library is opened where it lies, without a copy or a message. Any
    // other is stored under its file name, which the user may have changed, rather than the name
    // inside the sound.
    const std::string copy = inLibrary(path) ? "" : install(file, category, listedName(path));
    // One that cannot be stored is at least heard, from where it lies.
    if (copy.empty()) return current.openPreset(path);
    current.openPreset(copy);
    context.status.say(L"Added to " + wideText(category) + L". It is in the preset menu");
}

} // namespace editor
