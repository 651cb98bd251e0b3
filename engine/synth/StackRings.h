#pragma once

#include "engine/core/Patch.h"
#include "engine/synth/Stack.h"

namespace engine {

/// Whether a parameter changes a unison layout. Detune does not: the renderer applies it.
bool stacked(Param param);

/// The oscillators' unison layouts through one block. Each rebuilt layout gets a slot of its own, so a patch snapshot
/// only needs a pointer to keep the layout it was made with. Audio thread only.
class StackRings {
public:
    /// Frees the slots of the last block. Call before the block's first `update`.
    void beginBlock(Patch& patch);

    /// A `stacked` parameter has changed.
    void request() { requested = true; }

    /// The next layouts apply at once, without a crossfade: for a note that starts out of silence.
    void forget();

    /// Once per control chunk of `n` samples: rebuilds the layouts if they need it and points `patch` at them.
    /// `smoothing` is the chunk's parameter smoothing coefficient, `anyActive` whether some voice is in use.
    void update(Patch& patch, float smoothing, int n, bool anyActive);

private:
    struct Ring {
        std::array<Stack, kBlockChunks + 1> slots{};
        int newest = 0;
        int key = 0; ///< voices, spread and chord of the newest layout; 0 for none
        float crossfadeSeconds = 0.0f;
    };

    void restack(Patch& patch, int osc, float smoothing, int n, bool anyActive);

    std::array<Ring, kOscillators> rings{};
    bool requested = true;
};

} // namespace engine
