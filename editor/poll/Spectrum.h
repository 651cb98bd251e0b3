// The live spectrum behind the equalizer's curve.
#pragma once

#include <array>
#include <cstddef>

namespace engine {
class Scope;
}

namespace editor {

class Spectrum {
public:
    static constexpr std::size_t kBands = 75;

    /// Heights 0..1, evenly along the frequency axis. They rise at once and sink back.
    const std::array<float, kBands>& bands() const { return heights; }
    /// Every band is at 0.
    bool scopeQuiet() const { return quiet; }

    /// Measures again, but not on every call, and not at all once there is nothing new and nothing left to sink.
    /// True when the picture has changed.
    bool scopeMoved(const engine::Scope& scope, double sampleRate);

private:
    std::array<float, kBands> heights{};
    std::size_t scopePos = 0;
    int scopeTime = 0;
    bool quiet = true;
};

} // namespace editor
