// An MP3 file, with or without a tag in front.
#include "tests/fuzz/Checks.h"

void fuzzOne(engine::ByteSpan input) {
    fuzz::requireAudioReads(input);
}
