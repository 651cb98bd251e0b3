#pragma once

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Stereo.h"
#include "engine/effects/EqStages.h"

#include <array>

namespace engine {

/// Runs the equalizer's stages in series. Each role keeps its own state, so a point rings on undisturbed while
/// others come and go.
class Equalizer {
public:
    void flush() { states = {}; }
    void process(StereoSpan chunk, const EqStages& stages, float mix);

private:
    /// By stage id; left and right in the first two lanes.
    std::array<Svf<Float4>, kEqStageCount> states{};
};

} // namespace engine
