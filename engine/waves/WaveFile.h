// Single cycles as WAV files, and finding a cycle in any recording.
//
// A saved wave is a plain mono 16-bit WAV of one cycle in 2048 samples, the length wavetable synthesizers expect. A
// private chunk in front of the data holds the 512 points themselves, so that it comes back exactly as it was drawn.
#pragma once

#include "engine/bytes/Bytes.h"
#include "engine/synth/Waves.h"

#include <optional>

namespace engine {

Bytes waveToWav(const Cycle& cycle);

/// The cycle of a saved wave, or one found in any other WAV or MP3 file.
std::optional<Cycle> waveFromFile(ByteSpan file);

/// One cycle of mono samples, without its offset and with a peak of 1. A short input is taken whole, a table of
/// 2048-sample cycles gives its first, and anything else gives one period of its loudest moment. False for silence.
bool waveFromAudio(std::span<const float> samples, double rate, Cycle& cycle);

} // namespace engine
