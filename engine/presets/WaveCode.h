#pragma once

// An oscillator's drawn wave in a preset's text line: a factory wave by its number, any other by how far each 16-bit
// sample lies from the straight line through the two before it. For a smooth wave that is mostly one byte a sample.

#include "engine/bytes/ByteReader.h"
#include "engine/synth/Waves.h"

namespace engine {

class WaveSlot;

namespace pf {

/// Nothing stands for an oscillator without a drawn wave.
void writeWave(Bytes& bytes, const std::optional<Cycle>& cycle);
bool readWave(ByteReader& in, WaveSlot& slot);

/// A signed number in one to five bytes, the fewer the nearer it is to zero.
void putVar(Bytes& bytes, std::int32_t value);
bool getVar(ByteReader& in, std::int32_t& value);

} // namespace pf
} // namespace engine
