// The Save button: a category from its menu, then a name typed over the preset's title.
#pragma once

#include "editor/library/Browser.h"

namespace editor {

inline constexpr const wchar_t* kPresetNotSaved = L"The preset could not be saved there. Try another folder.";

class Saving {
public:
    Saving(Context base, const Navigation& pages, CurrentPreset& preset, Browser& list)
        : context(base), navigation(pages), current(preset), browser(list) {}

    void savePreset();

private:
    void askCategoryName();
    void askPresetName(const std::string& category);
    void saveNamed(const std::string& typed, const std::string& category);
    void saveElsewhere();
    /// Names the sound after the file and writes it there. Tells the user of a failure.
    bool writePreset(const std::string& path, const std::string& category);

    Context context;
    const Navigation& navigation;
    CurrentPreset& current;
    Browser& browser;
};

} // namespace editor
