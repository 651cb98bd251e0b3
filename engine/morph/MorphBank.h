#pragma once

#include "engine/morph/BellCascade.h"
#include "engine/morph/ImprintReader.h"
#include "engine/morph/Loudness.h"
#include "engine/params/Options.h"

#include <atomic>
#include <span>

namespace engine {

/// Presses an imprint's spectral motion onto the voice mix with a cascade of 24 bell filters. Whatever
/// the bells do, the output stays as loud as the input, shaped only by the recording's own loudness contour.
class MorphBank {
public:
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

    /// Filters one control chunk in place.
    void process(std::span<float> left, std::span<float> right, const ImprintSlot::Play& play,
                 const Settings& settings);

    /// Where the bank is in the imprint, 0..1. Written by the audio thread for the editor's play head.
    std::atomic<float> playPosition{0};

private:
    /// Compares the loudness before and after the bells.
    struct LevelMatch {
        LoudnessWeighting<float> before;
        LoudnessWeighting<float> after;
        float lastInput = 0; ///< the input waits a sample, as the bells' output does
        float energyIn = 0;
        float energyOut = 0;
        float correction = 0; ///< log2 amplitude, on its way to `target`
        float target = 0;

        void listen(float input, float output, float coefficient) {
            energyIn += (before.energy(lastInput) - energyIn) * coefficient;
            energyOut += (after.energy(output) - energyOut) * coefficient;
            lastInput = input;
        }
        void aim(float contour, float coefficient);
    };

    /// The share of the way a one-pole with this time constant covers in `samples` samples.
    [[nodiscard]] float approach(float seconds, int samples) const;
    void aimBells(const BandLevels& targets, const Settings& settings, int samples);
    void filter(std::span<float> left, std::span<float> right, bool active);

    ImprintReader reader;
    BellCascade bells;
    LevelMatch match;
    BandLevels smoothed{}; ///< log2 amplitude
    float sampleRate = 44100;
    float mix = 0;  ///< the amount, smoothed
    float gate = 0; ///< the wet share, which opens and closes in 4 ms
    bool solved = false;
    bool restarted = false;
};

} // namespace engine
