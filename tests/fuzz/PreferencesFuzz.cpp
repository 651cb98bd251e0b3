// The host's preferences file, searched for its MIDI inputs.
#include "platform/Services.h"
#include "tests/fuzz/Checks.h"

void fuzzOne(engine::ByteSpan input) {
    for (const std::string& name : engine::flInputs(engine::asText(input)))
        fuzz::require(name.size() < input.size(), "a name comes from the text");
}
