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
    /// With grain, a band is read a little off in time and level for a few tens of milliseconds at a go, through
    /// two such streams of grains. One array a quantity, so that four bands load as one register.
    struct Streams {
        BandLevels countdown{}; ///< seconds
        BandLevels duration = filled(0.05f);
        BandLevels frameOffset{};
        BandLevels levelOffset{};

        /// Starts a new grain in `band`.
        void renew(int band, float grain, Rng& rng);
    };

    static BandLevels filled(float value) {
        BandLevels levels;
        levels.fill(value);
        return levels;
    }

    void scatter(const ImprintSlot::Play& play, double frame, float grain, float seconds, BandLevels& bands);

    double position = 0; ///< frames walked, never folded back
    std::array<Streams, 2> streams{};
    Rng rng{77};
};

} // namespace engine
