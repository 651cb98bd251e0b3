#pragma once

#include "engine/morph/ImprintSlot.h"
#include "engine/params/Options.h"

#include <atomic>
#include <span>

namespace engine {

/// Presses an imprint's spectral motion onto the voice mix with a cascade of 24 bell filters.
class MorphBank {
public:
    static constexpr int kMaxChunk = 16;

    /// The Morph parameters in real units.
    struct Settings {
        MorphMode mode = MorphMode::Off;
        float amount = 0;    ///< 0..1
        float speed = 1;     ///< times real time
        float toneShift = 0; ///< semitones
        float smoothMs = 12;
        float grain = 0; ///< 0..1
    };

    /// Designs the bells if the rate is new, and restarts the filters in any case.
    void setSampleRate(double rate);

    /// Forgets the sound in the filters and meters; the position stays.
    void flush();

    /// Goes back to the first frame, and gets there fast: a new note has started.
    void restart();

    /// Filters at most `kMaxChunk` samples in place.
    void process(std::span<float> left, std::span<float> right, const ImprintSlot::Play& play,
                 const Settings& settings);

    /// Where the bank is in the imprint, 0..1. Written by the audio thread for the editor's play head.
    std::atomic<float> playPosition{0};
};

} // namespace engine
