#include "tests/support/Scratch.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const test::ScratchHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/// Fontconfig links its lasting tables by offsets, which the leak checker cannot follow.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

/// Pango looks fonts up on threads of its own, and hands them over by futexes that the race detector cannot see.
/// Neither library ever calls our code.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:libpangoft2\nrace:libfontconfig\n";
}
