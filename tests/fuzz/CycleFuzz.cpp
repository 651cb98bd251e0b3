// A file opened in the wave editor: a saved wave, or any recording to find a cycle in.
#include "engine/waves/WaveFile.h"
#include "tests/fuzz/Checks.h"

void fuzzOne(engine::ByteSpan input) {
    const auto cycle = engine::waveFromFile(input);
    if (cycle) fuzz::require(fuzz::within(*cycle, 1.001f), "a cycle is finite and fits the editor");
}
