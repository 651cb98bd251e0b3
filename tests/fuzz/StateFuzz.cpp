// A project's state as the host streams it, then a render.
#include "host/MemoryStream.h"
#include "plugin/HostFormats.h"
#include "tests/fuzz/Checks.h"

void fuzzOne(engine::ByteSpan input) {
    host::MemoryStream stream({input.begin(), input.end()});
    int multicore = 0;
    bool knobs = false;
    fuzz::requireLoadsOrRefuses(plugin::readState(stream), &multicore, &knobs);
}
