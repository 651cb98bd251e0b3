// The output and compressor meters, as last shown.
#pragma once

#include "editor/Context.h"

namespace editor {

class Meters {
public:
    /// Left and right, as linear peaks that jump up at once and sink back.
    const std::array<float, 2>& meterLevels() const { return levels; }

    /// Each hurts the meters that have moved enough to be seen.
    void pollOutput(Context context);
    void pollCompressor(Context context, EditorPage page);

private:
    struct Band {
        float level = 0, change = 0; ///< dB
    };

    std::array<float, 2> levels{};
    std::array<Band, 3> compShown{};
};

} // namespace editor
