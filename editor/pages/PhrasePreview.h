// The note that the editor holds for the user, so that a phrase can be heard without a keyboard.
#pragma once

#include "editor/Context.h"
#include "engine/phrases/Chop.h"

namespace editor {

class PhrasePreview {
public:
    explicit PhrasePreview(Context base) : context(base) {}

    bool sounding() const { return previewNote.has_value(); }

    /// Holds a key for one pass of the phrase, unless the user holds one already.
    void previewStart(const engine::ChopSettings& chops);
    void end();
    /// Ends a preview whose time is up.
    void tick();

private:
    Context context;
    std::optional<int> previewNote;
    int previewUntil = 0;
};

} // namespace editor
