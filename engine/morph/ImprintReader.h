#pragma once

#include "engine/dsp/Rng.h"
#include "engine/morph/ImprintSlot.h"

namespace engine {

/// Walks through an imprint's frames: back and forth, or once and then hovering just before the end.
class ImprintReader {
public:
    /// Levels are log2 amplitudes.
    struct Reading {
        BandLevels bands{};
        float frameLevel = 0;
        float progress = 0; ///< 0..1 along the imprint
    };

    void rewind() { position = 0; }

    /// Reads where it stands, then moves on by `seconds` at `speed`. The imprint needs at least two frames.
    Reading read(const ImprintSlot::Play& play, bool loop, float speed, float grain, double seconds);

private:
    /// With grain, a band is read a little off in time and level for a few tens of milliseconds at a go.
    struct Stream {
        float countdown = 0; ///< seconds
        float duration = 0.05f;
        float frameOffset = 0;
        float levelOffset = 0;

        /// Counts down, and returns true when that started a new grain.
        bool advance(float seconds, float grain, Rng& rng);
    };

    float scattered(const ImprintSlot::Play& play, int band, double frame, float grain, float seconds);

    double position = 0; ///< frames walked, never folded back
    std::array<std::array<Stream, 2>, kNumBands> streams{};
    Rng rng{77};
};

} // namespace engine
