/*
 * Keeps the knobs and steps as atomics: a write in a parameter's own unit is converted to a
 * normalised one and clamped, and the write counter rises only after the value is stored, so a
 * reader who sees the new count finds the new value.
 */
#include "engine/synth/SynthControls.h"

#include "engine/dsp/Math.h"
#include "engine/params/ParamValue.h"

namespace engine {

SynthControls::SynthControls() {
    for (const Param param : kAllParams) values[param] = defaultNorm(param);
    for (auto& word : steps) word = kDefaultStepWord;
}

void SynthControls::setValue(Param param, float normalised) {
    values[param] = clamp01(normalised);
    ++writes;
}

float SynthControls::real(Param param) const {
    return toReal(param, value(param));
}

void SynthControls::setReal(Param param, float real) {
    setValue(param, toNorm(param, real));
}

int SynthControls::rounded(Param param) const {
    return roundToInt(real(param));
}

void SynthControls::setStepWord(int index, std::uint32_t word) {
    steps[static_cast<std::size_t>(index)] = word;
    ++writes;
}

} // namespace engine
