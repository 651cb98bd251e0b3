#pragma once

#include "engine/morph/Imprint.h"

#include <array>
#include <atomic>
#include <mutex>

namespace engine {

/// Holds the installed imprint and hands a decoded copy to the audio thread without making it wait.
///
/// Of the four buffers one is published and one may be held by the audio thread. A writer fills one of the
/// others and then publishes it, so a buffer never changes, and its body never dies, while it is being played.
class ImprintSlot {
public:
    /// An imprint ready to play. Levels are log2 amplitudes.
    struct Play {
        int frames = 0;
        std::vector<float> bands;      ///< one for each cell
        std::vector<float> frameLevel; ///< the RMS of each frame's bands
        std::shared_ptr<const BodyModel> body;
    };

    /// Installs a copy of the imprint. Any thread.
    void set(const Imprint& imprint);

    /// A copy of the installed imprint. Takes the writers' mutex, so not for rendering.
    [[nodiscard]] Imprint get() const;

    /// The newest buffer, valid until the next call. Audio thread only, once a block; never locks.
    const Play& acquire();

private:
    mutable std::mutex mutex;
    Imprint current;
    std::array<Play, 4> play;
    std::atomic<int> published{0};
    std::atomic<int> reader{0};
};

} // namespace engine
