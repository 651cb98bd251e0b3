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
    /// What the running recording has heard so far.
    std::span<const std::int16_t> recorded() const { return {}; }
    /// Where the excerpt begins in the file, and how long the file is, in seconds.
    double excerptStart() const { return 0; }
    double sourceSeconds() const { return 0; }
    /// Empty when there is nothing to report.
    std::wstring message() const { return {}; }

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
