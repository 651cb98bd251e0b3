/*
 * Draws the curved voices eight samples at a time; the kernel's own includes come first, outside
 * the AVX2 section.
 */
#include "engine/dsp/Lanes8.h"
#include "engine/synth/UnisonVoices.h"

VELTRINOX_BEGIN_AVX2

#include "engine/synth/UnisonKernel.h"

namespace engine {

void drawInEightLanes(const UnisonVoices& voices, const UnisonTone& tone, StereoChunk& out) {
    UnisonKernel<Float8, UInt8>::draw(voices, tone, out);
}

} // namespace engine

VELTRINOX_END_AVX2
