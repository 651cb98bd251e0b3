// The two ways in which a phrase leaves the player as notes.
#pragma once

#include "editor/Context.h"
#include "engine/phrases/Chop.h"

namespace editor {

/// Asks where, writes a MIDI file and tells the user how it went.
void saveChopMidi(Context context, engine::ChopSettings chops);

/// False when the host did not take the notes.
bool sendToPianoRoll(Context context, const engine::ChopSettings& chops);

} // namespace editor
