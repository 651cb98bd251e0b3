#pragma once

#include "engine/dsp/Ramp.h"

#include <algorithm>
#include <utility>

namespace engine {

/// A setting that cannot change while it is heard: the unit fades out over 4 ms, switches, and fades back in.
template <class Choice> class FadedChoice {
public:
    /// Moves the fade on by `samples`. True when `wanted` has just been put in force.
    bool request(const Choice& wanted, int samples, float sampleRate) {
        // Counted in samples, so that a fade of whole chunks ends on the very chunk it should.
        const float length = kFadeMilliseconds * sampleRate / 1000.0f;
        const bool switched = wanted != choice && faded + static_cast<float>(samples) >= length;
        if (switched) {
            faded = length;
            choice = wanted;
        } else {
            faded = std::max(0.0f, faded + static_cast<float>(wanted == choice ? -samples : samples));
        }
        fade = 1.0f - faded / length;
        return switched;
    }

    const Choice& inForce() const { return choice; }

    /// The faded mix across the next `count` samples, carrying on from the previous chunk.
    Ramp<float> level(float mix, int count) {
        const float reached = fade * mix;
        return {std::exchange(previousLevel, reached), reached, count};
    }

private:
    static constexpr float kFadeMilliseconds = 4.0f;

    Choice choice{};
    float faded = 0.0f; ///< samples of the fade out that have passed
    float fade = 1.0f;
    float previousLevel = 0.0f;
};

} // namespace engine
