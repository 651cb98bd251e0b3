// A WAV file.
#include "tests/fuzz/Checks.h"

// Checks audio reading only for input that begins with RIFF.
void fuzzOne(engine::ByteSpan input) {
    if (engine::asText(input).starts_with("RIFF")) fuzz::requireAudioReads(input);
}
