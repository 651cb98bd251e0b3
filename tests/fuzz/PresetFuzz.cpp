// A preset file: its trailer, its tags and its sound.
#include "tests/fuzz/Checks.h"

void fuzzOne(engine::ByteSpan input) {
    fuzz::requirePresetReads(input);
}
