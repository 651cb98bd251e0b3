/*
 * Maps categories to folders and back, and stores, reads and retags the preset files in them.
 * Nothing is cached, so each call sees the folders as they are at that moment. Names from outside
 * should pass through shelfName before they reach folderOf or placeFor, which use them as folder
 * names unchanged. Installing never overwrites a file, while retagging writes back to the same
 * one.
 */
#include "editor/library/Shelves.h"

#include "editor/library/Folders.h"
#include "engine/sound/Instrument.h"
#include "engine/text/Text.h"
#include "platform/Files.h"

#include <algorithm>
#include <filesystem>

namespace editor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExtension = ".veltrinox";
constexpr std::size_t kListedNameLimit = 200;
constexpr int kMostNamesakes = 999;

// The caller must make sure that the file reaches the end of the name field, as install does. A
// name that fills the field has no terminator and is taken whole.
std::string storedName(engine::ByteSpan file) {
    const auto field = engine::asText(file.subspan(engine::Instrument::kNameOffset, engine::Instrument::kNameSize));
    return std::string(field.substr(0, field.find('\0')));
}

/// "Warm", "Warm 2", ... The base gives way to the number, so that the sound can carry the whole name.
std::string numbered(const std::string& base, int number) {
    // Number 2 takes two bytes from the base and 999 takes four, so the result stays within
    // kPresetNameBytes. Trimming after the cut avoids a double space when the cut falls just
    // behind a space.
    const std::string suffix = number > 1 ? " " + std::to_string(number) : "";
    return std::string(engine::trimmed(engine::cutAtCharacter(base, engine::kPresetNameBytes - suffix.size()))) +
           suffix;
}

bool holds(const std::string& path, engine::ByteSpan file) {
    engine::Bytes there;
    return platform::readWholeFile(path, there, file.size()) && std::ranges::equal(there, file);
}

} // namespace

std::vector<Shelf> library() {
    const fs::path root = presetFolder();
    std::vector<Shelf> shelves{{kMyPresets, filesIn(root, kExtension)}};
    // A folder that is itself called "My presets" is passed over: that name already means the
    // root, and two shelves could not be told apart.
    for (const std::string& name : foldersIn(root))
        if (name != kMyPresets) shelves.push_back({name, filesIn(root / name, kExtension)});
    return shelves;
}

std::string folderOf(const std::string& category) {
    const fs::path root = presetFolder();
    if (category == kMyPresets) return root;
    std::error_code ignored;
    // The search for another spelling runs only if the exact folder is missing. Where the file
    // system tells case apart, this keeps "bass" from becoming a second folder beside "Bass".
    if (!fs::exists(root / category, ignored))
        for (const std::string& name : foldersIn(root))
            if (name != kMyPresets && engine::browse::same(name, category)) return root / name;
    return root / category;
}

std::string placeFor(const std::string& category, const std::string& name) {
    const fs::path folder = folderOf(category);
    std::error_code ignored;
    // A failure is not reported here; it shows when the caller tries to write to the path.
    fs::create_directories(folder, ignored);
    return folder / (name + kExtension);
}

engine::Category builtIn(std::string_view name) {
    for (std::size_t i = 0; i < engine::kCategories.size(); ++i)
        if (engine::browse::same(name, engine::kCategories[i])) return static_cast<engine::Category>(i);
    return engine::Category::None;
}

std::string shelfName(std::string_view text) {
    std::string name = engine::cleanName(text, engine::kCategoryNameBytes);
    if (name.empty()) return kMyPresets;
    const engine::Category factory = builtIn(name);
    return factory == engine::Category::None ? name : engine::kCategories[static_cast<std::size_t>(factory)];
}

std::string listedName(const std::string& path) {
    return stem(path, kListedNameLimit);
}

// Compares paths as text, without asking whether the file exists. Below the root,
// "Bass/Warm.veltrinox" gives "Bass", while "Bass/Old/Warm.veltrinox" lies too deep and gives
// nothing.
std::optional<std::string> categoryOf(const std::string& path) {
    const fs::path root = presetFolder(), folder = fs::path(path).parent_path();
    if (folder == root) return kMyPresets;
    if (folder.parent_path() == root) return folder.filename();
    return {};
}

bool inLibrary(const std::string& path) {
    const fs::path root = presetFolder(), folder = fs::path(path).parent_path();
    std::error_code ignored;
    // Asks the file system whether the folders are the same one, so links and other spellings are
    // recognised. An error counts as not being in the library.
    return fs::equivalent(folder, root, ignored) || fs::equivalent(folder.parent_path(), root, ignored);
}

std::string install(engine::ByteSpan file, const std::string& category, const std::string& name) {
    // Anything shorter has no complete name field, and storedName would read past its end.
    if (file.size() < engine::Instrument::kNameOffset + engine::Instrument::kNameSize) return {};
    std::string base = engine::cleanName(name.empty() ? storedName(file) : name, engine::kPresetNameBytes);
    if (base.empty()) base = "Preset";

    // A taken name with other contents moves on to the next number; one with equal contents ends
    // the search. If "Warm" differs and "Warm 2" is identical, the answer is "Warm 2" and nothing
    // is written. An outright failure stops at once, as another number would hardly help.
    for (int number = 1; number <= kMostNamesakes; ++number) {
        std::string path = placeFor(category, numbered(base, number));
        const platform::Creation outcome = platform::createFile(path, file);
        if (outcome == platform::Creation::Failed) break;
        if (outcome == platform::Creation::Created || holds(path, file)) return path;
    }
    return {};
}

StoredPreset::StoredPreset(engine::Bytes file) : sound(std::move(file)) {
    // splitPreset fills in meta and answers where the sound ends; cutting there leaves the sound
    // without its trailer.
    sound.resize(engine::splitPreset(sound, meta));
}

// Having a value means only that the file could be read. Whether it holds a sound is for the
// caller to test by loading it.
std::optional<StoredPreset> readPreset(const std::string& path) {
    engine::Bytes file;
    if (!platform::readFile(path, file, kLargestPresetFile)) return {};
    return StoredPreset(std::move(file));
}

Retagged retag(const std::string& path, const engine::Tags& tags) {
    engine::Bytes file;
    if (!platform::readWholeFile(path, file, kLargestPresetFile)) return Retagged::Unreadable;
    StoredPreset preset(std::move(file));
    // A pack has the same extension, and would lose the trailer of its last preset.
    if (!std::make_unique<engine::Instrument>()->load(preset.sound)) return Retagged::NotAPreset;
    // Only this field changes; the sound's bytes and the other details go back as they were read.
    preset.meta.tags = engine::tagsText(tags);
    return platform::writeFile(path, engine::presetFile(preset.sound, preset.meta)) ? Retagged::Done
                                                                                    : Retagged::Unwritable;
}

} // namespace editor
