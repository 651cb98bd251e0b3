#pragma once

#include "engine/dsp/Line.h"
#include "engine/dsp/Stereo.h"
#include "engine/dsp/Svf.h"
#include "engine/effects/Octet.h"

#include <array>

namespace engine {

/// A delay line of eight channels side by side.
using Lanes = BasicLine<Octet, 2>;

/// An eight-channel reverb.
///
/// The input is pre-delayed and band-limited, spread over eight channels and smeared by three diffusers, each longer
/// than the one before. That wash feeds a network of eight slowly modulated, damped lines, which feed back into each
/// other through a lossless mix; so the decay time is set by the gain of each line alone. The two sides are tapped
/// from different channels, which keeps them uncorrelated.
class Reverb {
public:
    struct Settings {
        float size;    ///< 0..1
        float decay;   ///< seconds to fall by 60 dB
        float damping; ///< 0..1
        float air;     ///< 0..1: how much of the lows is taken out of the wet signal
    };

    void prepare(float rate);
    void flush();
    void process(StereoSpan chunk, const Settings& settings, float mix);

private:
    struct Input {
        float process(float x, int preDelay, float lowPassPole, float rumblePole);

        Line line;
        float lowPass = 0.0f;
        float rumble = 0.0f;
    };

    struct Diffuser {
        Octet process(const Octet& input);

        Lanes line;
        std::array<int, Octet::kSize> delays{};
        Octet signs;
    };

    /// How the network runs for one chunk.
    struct Course {
        Octet lengths; ///< samples, moving by `step` every sample
        Octet step;
        Octet gains;
        float dampingPole;
    };

    void resizeFront(float size, float scale);
    Course plotCourse(const Settings& settings, float scale, int count);
    /// Runs the network for one sample and gives what its lines put out.
    Octet circulate(const Octet& wash, Course& course);

    float sampleRate = 44100.0f;
    /// Set while there is no tail to bend, so that every length may jump to its target.
    bool firstRun = true;

    std::array<Input, 2> inputs;
    int preDelay = 1; ///< samples, plus one
    std::array<Diffuser, 3> diffusers;

    std::array<Line, Octet::kSize> network;
    Octet lengths;
    Octet damped;
    float networkScale = 1.0f;
    std::array<float, 2> lfoPhases{0.0f, 0.3f};

    std::array<Svf<float>, 2> airShelves{};
};

} // namespace engine
