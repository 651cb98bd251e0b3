#pragma once

#include "engine/dsp/Line.h"
#include "engine/dsp/Stereo.h"
#include "engine/effects/EchoFilter.h"
#include "engine/effects/FadedChoice.h"
#include "engine/effects/Seam.h"

#include <optional>

namespace engine {

/// A stereo echo of up to four seconds, added to the untouched dry signal. A new time glides like tape.
class Delay {
public:
    /// The way an echo takes; changing it fades the echoes out and in.
    struct Path {
        DelayRouting routing = DelayRouting::PingPong;
        DelayFilter filter = DelayFilter::Soft;

        bool operator==(const Path&) const = default;
    };

    struct Settings {
        double seconds;
        float feedback; ///< 0..1
        Path path;
        EchoFilter::Settings colour;
    };

    void prepare(float rate);
    void flush();
    /// The unit is skipped for this chunk: its lines stay as they are, and it joins them to its input when it wakes.
    void pass(StereoSpan chunk);
    void process(StereoSpan chunk, const Settings& settings, float mix);

private:
    struct Channel {
        /// Starts a join, given what the line would have recorded one sample before.
        void bridge(float before);
        void record(float x);

        Line line;
        Seam seam;
        EchoFilter filter;
        float heard = 0.0f; ///< the newest input sample of this side
    };

    /// What comes next will not carry on from what the lines hold.
    void reopen();

    float sampleRate = 44100.0f;
    float glide = 0.0f;
    std::optional<float> length; ///< samples
    FadedChoice<Path> path;
    Channel left;
    Channel right;
};

} // namespace engine
