// The host's piano roll: the notes a plugin writes into it, kept until the next ones replace them, and saved as a
// Standard MIDI File. RollPlayer plays them.
#pragma once

#include "plugin/sdk/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace host {

/// The resolution the host tells its plugin, so that the notes arrive in the ticks of the MIDI file.
constexpr int kTicksPerQuarter = 96;

/// The notes of a block that a plugin sends with AddToPianoRoll: as many as its header counts, up to the zero note
/// that ends it.
std::vector<sdk::RollNote> readRollBlock(const void* block);

/// A note's velocity as a fraction of the loudest, 0..1.
float rollVelocity(const sdk::RollNote& note);

/// A Standard MIDI File of format 0 in kTicksPerQuarter, on channel 1, with the tempo and a bar of 4/4.
std::vector<std::uint8_t> midiFile(std::span<const sdk::RollNote> notes, double beatsPerMinute);

} // namespace host
