// The harmony line: a song's chords by name, each with the voicing its parts play from.
#pragma once

#include "tools/pack-phrases/Song.h"

#include <string_view>

namespace phrases {

/// Reads bars such as "Am9=CEGb | Fmaj7=CEFa G/B=DGb". The words of a bar share it evenly, `-` holds the chord before,
/// and a name without a voicing keeps the one it last had. Refuses a chord that leaves the song's scale, because
/// only degrees carry over into the other scales, and a voicing that is not the chord it is called.
std::vector<Chord> readHarmony(std::string_view text, const Song& song);

} // namespace phrases
