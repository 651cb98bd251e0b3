#pragma once

#include "engine/dsp/Ramp.h"

#include <algorithm>
#include <utility>

namespace engine {

/// A setting that cannot change while it is heard: the unit fades out over 4 ms, switches, and fades back in.
template <class Choice> class FadedChoice {
public:
    /// Moves the fade on by `elapsed` seconds. True when `wanted` has just been put in force.
    bool request(const Choice& wanted, float elapsed) {
        const float step = elapsed / kFadeSeconds;
        if (wanted == choice) {
            fade = std::min(1.0f, fade + step);
            return false;
        }
        fade = std::max(0.0f, fade - step);
        if (fade > 0.0f) return false;
        choice = wanted;
        return true;
    }

    const Choice& inForce() const { return choice; }

    /// The faded mix across the next `count` samples, carrying on from the previous chunk.
    Ramp<float> level(float mix, int count) {
        const float reached = fade * mix;
        return {std::exchange(previousLevel, reached), reached, count};
    }

private:
    static constexpr float kFadeSeconds = 0.004f;

    Choice choice{};
    float fade = 1.0f;
    float previousLevel = 0.0f;
};

} // namespace engine
