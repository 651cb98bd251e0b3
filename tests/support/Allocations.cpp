#include "tests/support/Allocations.h"

#include "tests/support/Sanitized.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<long> gAllocations = 0;

} // namespace

#if VELTRINOX_SANITIZED

// The sanitizers own the allocator, and call this for each block they hand out.
extern "C" [[gnu::visibility("default")]] void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

#else

// Everything in the process that allocates, operator new included, comes through these on its way to the C library.
#pragma GCC visibility push(default)
extern "C" {

void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size) noexcept {
    ++gAllocations;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    ++gAllocations;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
    ++gAllocations;
    return __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    ++gAllocations;
    return __libc_memalign(alignment, size);
}
}
#pragma GCC visibility pop

#endif

long test::allocationsIn(const std::function<void()>& work) {
    const long before = gAllocations;
    work();
    return gAllocations - before;
}
