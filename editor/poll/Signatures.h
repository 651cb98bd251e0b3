// Fingerprints of what the last frame showed, by which the poll finds the little that must be drawn again.
#pragma once

#include "editor/EditorView.h"

#include <vector>

namespace editor {

class Signatures {
public:
    /// At the end of every frame.
    void record(const EditorView& view);

    /// Hurts each control, and the hint line, that no longer looks as it did. True when something outside them has
    /// changed, which needs a whole frame.
    bool compare(const EditorView& view, Surface& surface);

private:
    std::vector<std::uint32_t> signatures; ///< one for each control of the layout
    std::uint32_t othersSig = 0;
    std::uint32_t hintSig = 0;
};

} // namespace editor
