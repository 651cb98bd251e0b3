// Which preset the sound came from, and loading another in its place.
#pragma once

#include "editor/Context.h"
#include "engine/presets/Tags.h"

#include <set>

namespace editor {

class GeneratorJobs;

inline constexpr const wchar_t* kNotAPreset = L"That file is not a Veltrinox preset.";

class CurrentPreset {
public:
    CurrentPreset(Context base, GeneratorJobs& jobs) : context(base), generator(jobs) {}

    /// The row of kPresets that has the sound's name, or 0.
    int factoryRow() const;
    /// The category that saving suggests and that a shared file carries.
    std::string categoryNow() const;
    /// The sound as a preset file of a category, which gives it its role if it is one of the factory's.
    engine::Bytes asFile(const std::string& category) const;

    /// Loads a row of kPresets as one undo step. The rows wrap around.
    void preset(int row);
    /// Loads a file as one undo step. False, with nothing changed and nothing said, when it is not a preset.
    bool tryOpen(const std::string& path);
    /// The same, and tells the user of a failure.
    void openPreset(const std::string& path);
    /// Gives the sound the name of its file.
    void nameAfter(const std::string& path);

    /// The previous (-1) or next (+1) preset of the menu: in the sound's own category, or else among the factory's.
    void stepMenu(int direction);
    /// The place that a step leads to in a list that wraps around; from nowhere (-1), an end. Files that have just been
    /// refused are passed over, or one bad file would be a wall. `pathAt` is empty for a factory preset.
    int stepped(int place, int direction, int count, const std::function<std::string(int)>& pathAt) const;

    std::string presetPath; ///< empty unless the sound was opened from a file or saved to one
    engine::Tags soundTags;

private:
    bool stepOnShelf(int direction);

    Context context;
    GeneratorJobs& generator;
    std::set<std::string> refused; ///< since the last preset that loaded
};

} // namespace editor
