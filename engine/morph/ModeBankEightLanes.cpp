/*
 * Compiles the mode kernel for eight lanes, behind plain functions that other code can call.
 */
#include "engine/core/Sizes.h"
#include "engine/dsp/Lanes8.h"
#include "engine/dsp/Math.h"
#include "engine/morph/ModeBank.h"

#include <array>
#include <cstring>
#include <utility>

// The kernel's own includes come before this line, so that their include guards keep them out of
// the AVX2 region.
VELTRINOX_BEGIN_AVX2

#include "engine/morph/ModeKernel.h"

namespace engine {

void tuneModesInEightLanes(ModeLanes& lanes, const ModeInputs& inputs, int modes) {
    ModeKernel<Float8>::tune(lanes, inputs, modes);
}

void ringModesInEightLanes(ModeLanes& lanes, int modes, const float* drive, const float* pulse, StereoSpan out) {
    if (pulse)
        ModeKernel<Float8>::ring<true>(lanes, modes, drive, pulse, out);
    else
        ModeKernel<Float8>::ring<false>(lanes, modes, drive, pulse, out);
}

} // namespace engine

VELTRINOX_END_AVX2
