#pragma once

namespace engine {

struct WaveStack;

/// The drawn wave an oscillator plays during one chunk: previous x (1 - fade) + current x fade.
/// At a fade of 1 `previous` may already belong to a writer and must not be read.
struct WaveRef {
    const WaveStack* previous = nullptr;
    const WaveStack* current = nullptr;
    float fade = 1.0f;
};

} // namespace engine
