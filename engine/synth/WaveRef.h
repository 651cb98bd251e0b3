#pragma once

namespace engine {

struct WaveStack;

/// The drawn wave an oscillator plays during one chunk: previous x (1 - fade) + current x fade.
struct WaveRef {
    const WaveStack* previous = nullptr;
    const WaveStack* current = nullptr;
    float fade = 1;
};

} // namespace engine
