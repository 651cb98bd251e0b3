#pragma once

// Phrases on their way to a piano roll.

#include "engine/bytes/Bytes.h"
#include "engine/phrases/ChopScales.h"

#include <string>

namespace engine {

/// The key (0..11) that a phrase has while no key is held.
inline int chopHomeKey(const ChopSettings& settings) {
    return settings.key == ChopSettings::kHeldKey ? kDefaultChopKey : settings.key;
}

/// The notes of the first passes, one pass after another, pitched as the player would play them. The key (0..11) counts
/// only when the settings leave the key to the held keys.
std::vector<ChopEvent> chopNotes(const ChopSettings& settings, int key, ChopMood mood, int passes);

/// A Standard MIDI File of format 0, with the name as its track name.
Bytes chopMidiFile(const std::vector<ChopEvent>& events, double bpm, const std::string& name);

} // namespace engine
