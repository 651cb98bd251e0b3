#pragma once

// A pass is one repetition of a phrase. Building one is pure and allocates nothing, so it runs on any thread, and the
// same settings and pass number always give the same notes.

#include "engine/phrases/ChopTable.h"

#include <span>
#include <string_view>

namespace engine {

inline constexpr std::array kFlairParts{"Fills", "Variations", "Hits", "Pauses"};

/// The row of kChops that the settings choose.
int chopRow(const ChopSettings& settings);
const Chop& chopOf(const ChopSettings& settings);

/// How many beats one pass lasts at the settings' speed.
double chopPassBeats(const ChopSettings& settings);

/// Reads a row's notes, in ticks, and answers how many; 0 for a row that is not in the table.
int decodeChop(int row, ChopNote* notes, int max);
int decodeChop(std::string_view text, std::span<ChopNote> notes);

/// Builds a pass with Flair, swing, feel and speed, and answers how many notes it has. They are in beats from the start
/// of the pass, sorted by start. Passes count from 0 at the start of the song.
int buildChopPass(const ChopSettings& settings, long pass, ChopNote* notes, int max);

/// The same for any phrase, whose count written notes are already at the front of the buffer.
int buildChopPass(const ChopSettings& settings, const Chop& phrase, long pass, std::span<ChopNote> buffer, int count);

} // namespace engine
