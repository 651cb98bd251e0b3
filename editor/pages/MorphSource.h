// What the synthesizer morphs towards: a built-in recording, a file or the microphone.
#pragma once

#include "editor/Context.h"

namespace editor {

class MorphSource {
public:
    explicit MorphSource(Context /*context*/) {}

    bool recording() const { return false; }
    /// The source is a file longer than one excerpt, and nothing is being recorded.
    bool excerptMovable() const { return false; }

    void imprintMenu(const Box& /*under*/) {}
    void browse() {}
    /// The Morph page is shown already.
    void loadFile(const std::string& /*path*/) {}
    void shiftSection(int /*direction*/) {}
    void record() {}
    void stopRecording(bool /*use*/) {}
    /// Ends a recording that is full, and uses it.
    void tick() {}
    /// Switches Morph on if it is off, inside an undo step that the caller has started.
    void morphOn() {}
    void clearMessage() {}
};

} // namespace editor
