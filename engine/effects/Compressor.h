#pragma once

#include "engine/dsp/Stereo.h"
#include "engine/effects/CompressorCurve.h"
#include "engine/effects/Crossover.h"

#include <array>
#include <atomic>
#include <span>

namespace engine {

/// A three-band downward and upward compressor. Levels are detected and gains decided once a chunk.
/// It fades itself in and out over 10 ms, because even at unity gain the crossover turns the phase.
class Compressor {
public:
    static constexpr std::size_t kBands = 3;
    static constexpr int kNoSolo = -1;
    static constexpr float kIdleLevel = -90.0f;

    struct BandSettings {
        CompressorCurve curve;
        float attackMs;
        float releaseMs;
        float makeup; ///< dB
    };

    struct Settings {
        bool on;
        float push;          ///< dB, in front of the detectors
        float output;        ///< dB
        float lowCrossover;  ///< Hz
        float highCrossover; ///< Hz
        std::array<BandSettings, kBands> bands;
    };

    /// The band that plays alone (0 low, 1 mid, 2 high), set by the editor.
    std::atomic<int> solo{kNoSolo};
    /// Each band's detected level after the push, in dB, for the editor to read.
    std::array<std::atomic<float>, kBands> levelMeters{kIdleLevel, kIdleLevel, kIdleLevel};
    /// Each band's gain change in dB, without makeup.
    std::array<std::atomic<float>, kBands> gainMeters{};

    void prepare(float rate) { sampleRate = rate; }
    void flush();
    /// `chunk` is at most one control chunk long.
    void process(StereoSpan chunk, const Settings& settings, float mix);

private:
    /// How long a band's detector keeps a peak, and how fast it then lets go.
    struct Ballistics {
        float holdMs;
        float fallMs;
    };

    struct Band {
        /// Follows a chunk's peak; gives the level in dB.
        float detect(float peak, const Ballistics& ballistics, int samples, float sampleRate);
        /// Moves `gainChange` towards what the curve asks for at that level.
        void respond(float level, const BandSettings& settings, float elapsedMs);

        float holdSamples = 0.0f; ///< left of the hold
        float envelope = 0.0f;
        float gainChange = 0.0f; ///< dB
    };

    /// A lane for each band.
    using PerBand = Float4;

    PerBand split(StereoSpan chunk, std::span<Crossover::Bands> frames);
    PerBand decideGains(PerBand peaks, const Settings& settings, float mix, int samples);
    void recombine(StereoSpan chunk, std::span<const Crossover::Bands> frames, PerBand newGains, bool on);
    void rest();

    float sampleRate = 44100.0f;
    Crossover crossover;
    std::array<Band, kBands> bands{};
    PerBand gains{}; ///< linear, with makeup, push, output and mix
    float fade = 0.0f;
    bool running = false;
};

} // namespace engine
