// A sound as a line of text. An input that starts like a line is pasted as it is. Any other is a payload and is given
// its right CRC first, since no mutation would get past that.
#include "engine/bytes/Base64.h"
#include "engine/bytes/Crc32.h"
#include "engine/presets/PresetFile.h"
#include "engine/presets/PresetText.h"
#include "tests/fuzz/Checks.h"

using namespace engine;

namespace {

std::string sealedLine(ByteSpan payload) {
    Bytes bytes(payload.begin(), payload.end());
    pf::put32(bytes, Crc32().add(payload).value());
    return std::string(kPresetTextPrefix) + pf::base64(bytes);
}

void paste(std::string_view text) {
    Bytes sound;
    if (!fromPresetText(text, sound)) return fuzz::require(sound.empty(), "a refusal changes nothing");
    fuzz::require(fuzz::instrument().load(sound), "an accepted line is a sound");
    fuzz::requirePlays();
}

} // namespace

void fuzzOne(ByteSpan input) {
    paste(asText(input).starts_with(kPresetTextPrefix) ? std::string(asText(input)) : sealedLine(input));
}
