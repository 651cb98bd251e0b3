#include "tests/support/Scratch.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

/// Fontconfig links its lasting tables by offsets, which the leak checker cannot follow; RtAudio drops a few small
/// PulseAudio requests each time it lists the devices, and the handle of a PulseAudio stream that fails to open; GIO
/// loses a hundred bytes when a file panel lists a folder; and GTK's accessibility bridge loses 56 bytes of names when
/// it starts with the first display.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:pa_xmalloc\n"
           "leak:RtApiPulse::probeDeviceOpen\n"
           "leak:libgio-2.0\n"
           "leak:atk_bridge_adaptor_init\n";
}

/// Pango looks fonts up on threads of its own, and hands them over by futexes that the race detector cannot see.
/// Neither library ever calls our code.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:libpangoft2\nrace:libfontconfig\n";
}

/// The leak checker of GCC 12 takes a block of thread-local storage that begins 16 bytes into a page for one that a
/// glibc older than 2.25 laid out, and reads its size and start from the 16 bytes in front of it. Here those are the
/// allocator's header of the block, so the check at exit scans from a wild address and dies with "Tracer caught signal
/// 11". Each thread's first block of a size often lies just there, and the plugin, loaded with dlopen, keeps its text
/// layouts in such storage. Without the hook on __tls_get_addr the checker still reaches these blocks, as heap blocks
/// that the thread's table of them points to, so nothing is lost.
constexpr const char* kAddressOptions = "intercept_tls_get_addr=0";

extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() {
    return kAddressOptions;
}

namespace {

/// The programs that tests start are checked for leaks too. GLib keeps no frame pointers, so only the slow unwinder
/// sees past g_malloc to the caller that a suppression names.
void passOnSuppressions(const std::string& file) {
    std::ofstream(file) << __lsan_default_suppressions();
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + file).c_str(), 1);
    const char* before = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(kAddressOptions) + ":fast_unwind_on_malloc=0";
    setenv("ASAN_OPTIONS", ((before && *before ? std::string(before) + ":" : "") + options).c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    const test::ScratchHome home;
    passOnSuppressions(home / ".leaks");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
