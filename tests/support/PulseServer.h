#pragma once

#include "tests/support/Meters.h"
#include "tests/support/Process.h"
#include "tests/support/Scratch.h"

#include <optional>

namespace test {

/// A private PulseAudio server whose only input is whatever is played to its only output. While it lives, this process
/// and those it starts use it.
class PulseServer {
public:
    static constexpr int kRate = 44100;

    PulseServer();
    ~PulseServer();

    /// Starts playing a mono signal at `kRate` in place of the one before, and returns when it is under way.
    void play(Samples signal);

private:
    ScratchFolder folder;
    Process server;
    std::optional<Process> player;
};

} // namespace test
