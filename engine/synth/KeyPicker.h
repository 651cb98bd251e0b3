#pragma once

#include "engine/core/Patch.h"
#include "engine/dsp/Rng.h"
#include "engine/synth/HeldKeys.h"

#include <optional>

namespace engine {

/// Decides which of the held keys each step of a sequence plays.
class KeyPicker {
public:
    struct Pick {
        HeldKey key;
        float cents; ///< what the step adds to that key
    };

    /// `keys` holds at least one key; `step` is the place in a pattern of `length` steps.
    Pick pick(const HeldKeys& keys, const Patch& patch, int step, int length, Rng& rng);

    /// Whether a key has gone down since the last pick.
    [[nodiscard]] bool seesNewKey(const HeldKeys& keys) const;

    /// The next pick begins the walk again.
    void startOver() { last.reset(); }

private:
    int walk(const HeldKeys& keys, SequencerKeys order, Rng& rng);
    int bounce(const HeldKeys& keys);
    [[nodiscard]] int indexOfLast(const HeldKeys& keys) const;
    [[nodiscard]] int nextLower(const HeldKeys& keys) const;
    [[nodiscard]] int nextHigher(const HeldKeys& keys) const;
    [[nodiscard]] int nextPlayed(const HeldKeys& keys) const;
    [[nodiscard]] std::optional<int> addedToSingleKey(const HeldKeys& keys) const;

    std::optional<HeldKey> last;
    bool rising = true;
    std::uint32_t newestSerial = 0;
};

} // namespace engine
