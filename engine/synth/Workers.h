#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Up to three threads that help the audio thread through a numbered list of items.
///
/// The audio thread never waits for a worker to wake: it claims items itself, and at the end waits only for those
/// that a worker has already begun. Items are claimed by compare-and-swap on one word. Its upper half holds the
/// job's number, so a worker that wakes late cannot claim an item of the next job with the function of the last.
class Workers {
public:
    /// Lane 0 is the calling thread.
    static constexpr int kMaxLanes = 4;

    Workers() = default;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() { stop(); }

    /// Starts a thread for each lane the processor can run beside the caller, and returns once they are up, so
    /// that their start-up never falls into a block. Does nothing while some run.
    void start(unsigned hardwareThreads = std::thread::hardware_concurrency());
    void stop();

    [[nodiscard]] int lanes() const { return static_cast<int>(threads.size()) + 1; }

    /// Calls `work(item, lane)` once for each item below `items`, and returns when all are done.
    template <class Work> void run(int items, Work& work) {
        share(
            items, [](void* context, int item, int lane) { (*static_cast<Work*>(context))(item, lane); }, &work);
    }

private:
    using Function = void (*)(void* context, int item, int lane);

    struct Job {
        std::uint32_t generation = 0;
        Function function = nullptr;
        void* context = nullptr;
        int items = 0;
    };

    void share(int items, Function function, void* context);
    void loop(int lane);
    void claimItems(const Job& current, int lane);

    std::vector<std::thread> threads;
    std::mutex mutex; ///< guards `job` and `stopping`
    std::condition_variable wake;
    Job job;
    bool stopping = false;
    std::atomic<std::uint64_t> claim{0}; ///< the generation above, the next unclaimed item below
    std::atomic<int> done{0};            ///< items finished; during `start`, threads that are up
};

} // namespace engine
