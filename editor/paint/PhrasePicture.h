#pragma once

#include "editor/paint/Easel.h"
#include "engine/phrases/Chop.h"

#include <vector>

namespace editor::painting {

/// The first pass of a phrase as a piano roll. The pass is built again only when the settings change.
class PhrasePicture {
public:
    /// `playhead` is in beats, and negative while nothing plays.
    void chopPicture(Easel& easel, const engine::ChopSettings& settings, float playhead);

private:
    void follow(const engine::ChopSettings& settings);

    std::optional<engine::ChopSettings> builtFor;
    std::vector<engine::ChopNote> notes;
};

} // namespace editor::painting
