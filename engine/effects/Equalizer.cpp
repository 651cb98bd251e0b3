/*
 * Filters both sides of a chunk together through the listed stages and blends the result with the
 * input by the mix level.
 */
#include "engine/effects/Equalizer.h"

namespace engine {

void Equalizer::process(StereoSpan chunk, const EqStages& stages, float mix) {
    std::array<Svf<Float4>, kEqStageCount> running{};
    // Packs the states in list order, so that running[n] belongs to bands[n]; ids leads each one
    // back to its role afterwards.
    for (std::size_t stage = 0; stage < stages.count; ++stage) running[stage] = states[stages.ids[stage]];

    for (int i = 0; i < chunk.size; ++i) {
        const Float4 dry{chunk.left[i], chunk.right[i], 0.0f, 0.0f};
        Float4 wet = dry;
        for (std::size_t stage = 0; stage < stages.count; ++stage)
            wet = stages.bands[stage].process(wet, running[stage]);
        const Float4 output = dry + (wet - dry) * mix;
        chunk.left[i] = output[0];
        chunk.right[i] = output[1];
    }

    // A point that has gone neutral will come back from rest.
    states = {};
    for (std::size_t stage = 0; stage < stages.count; ++stage) states[stages.ids[stage]] = running[stage];
}

} // namespace engine
