#include "engine/synth/Workers.h"

#include "engine/dsp/Lanes.h"

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace engine {
namespace {

/// The audio thread waits for what a worker has begun, so a worker should not queue behind ordinary threads.
/// Where the user may not raise priorities, it stays as it is.
void raisePriority() {
    constexpr int kInteractive = -10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kInteractive);
}

} // namespace

void Workers::start(unsigned hardwareThreads) {
    if (!threads.empty()) return;
    stopping = false;
    done = 0;
    const int wanted = static_cast<int>(std::min<unsigned>(hardwareThreads, kMaxLanes));
    for (int lane = 1; lane < wanted; ++lane) threads.emplace_back(&Workers::loop, this, lane);
    while (done != static_cast<int>(threads.size())) std::this_thread::yield();
}

void Workers::stop() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
    threads.clear();
}

void Workers::share(int items, Function function, void* context) {
    {
        const std::lock_guard lock(mutex);
        job = {job.generation + 1, function, context, items};
        done = 0;
        claim = std::uint64_t{job.generation} << 32;
    }
    wake.notify_all();
    claimItems(job, 0);

    // What is left takes microseconds, so spinning beats sleeping; unless a worker has lost its core.
    constexpr int kSpins = 2000;
    for (int spin = 0; spin < kSpins && done != items; ++spin) spinPause();
    while (done != items) std::this_thread::yield();
}

void Workers::loop(int lane) {
    raisePriority();
    const FlushDenormals flushDenormals;
    ++done;
    for (Job current;;) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || job.generation != current.generation; });
            if (stopping) return;
            current = job;
        }
        claimItems(current, lane);
    }
}

void Workers::claimItems(const Job& current, int lane) {
    for (std::uint64_t word = claim; word >> 32 == current.generation;) {
        const auto item = static_cast<int>(static_cast<std::uint32_t>(word));
        if (item >= current.items) return;
        if (!claim.compare_exchange_weak(word, word + 1)) continue;
        current.function(current.context, item, lane);
        ++done;
        word = claim;
    }
}

} // namespace engine
