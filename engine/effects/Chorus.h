#pragma once

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Line.h"
#include "engine/dsp/Stereo.h"
#include "engine/effects/FadedChoice.h"
#include "engine/effects/Seam.h"
#include "engine/params/Options.h"

#include <array>
#include <optional>

namespace engine {

/// A plain two-tap widener, and eight ensembles of two or three low-passed taps swung by two LFOs.
class Chorus {
public:
    struct Settings {
        ChorusType kind;
        float rate;  ///< Hz for Wide; the ensembles run at their own rates at 0.5
        float depth; ///< 0..1; the ensembles have their own swings at 0.5
    };

    void prepare(float rate);
    void flush();
    /// The unit is skipped for this chunk: its lines stay as they are, and it joins them to its input when it wakes.
    void pass(StereoSpan chunk);
    void process(StereoSpan chunk, const Settings& settings, float mix);

private:
    static constexpr std::size_t kMostTaps = 3;

    struct Ensemble;

    /// Where the LFOs have put an ensemble. It moves in a straight line from one chunk's end to the next.
    struct Pose {
        Float4 delays{};     ///< samples, a lane for each tap
        float wobble = 0.0f; ///< level moved from the right to the left
    };

    struct Channel {
        void record(float x);
        float lowPassed(float x, float pole);

        Line line;
        Seam seam;
        std::array<float, 2> lowPass{};
        float heard = 0.0f; ///< the newest input sample
    };

    static const Ensemble& chorusKind(ChorusType type);

    void widen(StereoSpan chunk, const Settings& settings, Ramp<float> level);
    void playEnsemble(StereoSpan chunk, const Ensemble& ensemble, const Settings& settings, Ramp<float> level);
    Pose poseOf(const Ensemble& ensemble, float depth) const;

    float sampleRate = 44100.0f;
    FadedChoice<ChorusType> kind;
    float mainPhase = 0.0f;
    float secondPhase = 0.0f;
    std::optional<Pose> pose;
    Channel left;
    Channel right;
};

} // namespace engine
