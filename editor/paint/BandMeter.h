#pragma once

#include "engine/effects/Compressor.h"
#include "engine/text/Numbers.h"

namespace editor::painting {

/// What one band of the compressor is doing at this moment, in dB.
struct BandMeter {
    /// The quietest level and the largest change that the meters show.
    static constexpr float kFloor = -60, kFullChange = 24;

    BandMeter(const engine::Compressor& compressor, int band)
        : level(compressor.levelMeters[static_cast<std::size_t>(band)]),
          change(compressor.gainMeters[static_cast<std::size_t>(band)]) {}

    /// Never "-0.0 dB".
    std::string changeText() const { return engine::printed("%+.1f dB", std::abs(change) < 0.05f ? 0.0f : change); }

    float level, change;
};

} // namespace editor::painting
