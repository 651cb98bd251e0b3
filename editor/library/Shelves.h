// The user's presets on disk. The folder tree is the library: there is no index, and every listing reads it again.
// "My presets" is the presets folder itself, and every other category is a folder inside it.
#pragma once

#include "engine/presets/PresetFile.h"
#include "engine/presets/Tags.h"

#include <optional>
#include <vector>

namespace editor {

inline constexpr const char* kMyPresets = "My presets";
/// Of presets and packs alike, as the file panels want it.
inline constexpr const char* kPresetType = "veltrinox";
inline constexpr std::size_t kLargestPresetFile = std::size_t{64} << 20;

/// One category as it was found.
struct Shelf {
    std::string name;
    std::vector<std::string> files; ///< full paths
};

/// "My presets", then the first 200 folders by name, empty ones too.
std::vector<Shelf> library();

/// The folder spelled exactly so, else one that differs only in case, else the one that would have to be made.
std::string folderOf(const std::string& category);
/// Where a preset of this (clean) name belongs. The category's folder is made if it is missing.
std::string placeFor(const std::string& category, const std::string& name);

/// The factory category of this name, in any case, or None.
engine::Category builtIn(std::string_view name);
/// The category that a typed or received text stands for: safe as a folder name, and never empty.
std::string shelfName(std::string_view text);
/// What lists and menus call a preset file.
std::string listedName(const std::string& path);

/// The category of a file, going by how its path is written; nothing for one outside the library.
std::optional<std::string> categoryOf(const std::string& path);
/// Whether a file lies in the library, by whatever path it is reached.
bool inLibrary(const std::string& path);

/// Stores a received preset under `name` (if empty, the sound's own) or the first numbered name that is free.
/// Answers its path, which is that of its twin when the category has it already, or nothing on failure.
std::string install(engine::ByteSpan file, const std::string& category, const std::string& name);

/// A preset file taken apart.
struct StoredPreset {
    explicit StoredPreset(engine::Bytes file);

    engine::PresetMeta meta;
    engine::Bytes sound;
};

std::optional<StoredPreset> readPreset(const std::string& path);

enum class Retagged : std::uint8_t { Done, Unreadable, NotAPreset, Unwritable };

/// Replaces the tags in a preset file and nothing else.
Retagged retag(const std::string& path, const engine::Tags& tags);

} // namespace editor
