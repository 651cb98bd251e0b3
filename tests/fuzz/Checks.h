// What the fuzz targets ask of a reader's results, beyond not crashing.
#pragma once

#include "engine/bytes/Bytes.h"
#include "engine/sound/Instrument.h"

namespace fuzz {

/// Ends the run as a finding unless the promise holds.
void require(bool holds, const char* promise);

/// Whether every sample is a number within -limit..limit.
bool within(std::span<const float> samples, float limit);

/// The one instrument of a run. Like a user's, it takes each sound on top of the last; making a new one for every
/// input would take most of the time.
engine::Instrument& instrument();

/// Plays and releases two notes on the instrument, and leaves it silent.
void requirePlays();

/// Bytes are either refused with nothing changed, or become a sound that plays and can be saved.
void requireLoadsOrRefuses(engine::ByteSpan sound, int* multicore = nullptr, bool* knobs = nullptr);

/// Reads a preset file as the library does.
void requirePresetReads(engine::ByteSpan file);

/// An audio file is either refused with nothing changed, or gives samples and a rate in their ranges.
void requireAudioReads(engine::ByteSpan file);

} // namespace fuzz

/// Each target defines this, and libFuzzer calls it with every input.
void fuzzOne(engine::ByteSpan input);
