// A category pack, and the last preset in it.
#include "engine/presets/Pack.h"
#include "tests/fuzz/Checks.h"

using namespace engine;

// Unpacks the input, packs the entries and unpacks them again to compare, then checks the last one
// as a preset, unless the pack is empty.
void fuzzOne(ByteSpan input) {
    std::vector<PackEntry> entries, again;
    PresetMeta meta;
    if (!readPack(input, entries, meta))
        return fuzz::require(entries.empty() && meta == PresetMeta{}, "a refusal changes nothing");

    fuzz::require(readPack(packFile(entries, meta), again, meta) && again == entries, "entries survive being packed");
    if (!entries.empty()) fuzz::requirePresetReads(entries.back());
}
