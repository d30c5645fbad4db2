/*
 * Counts the calling thread's allocations, through a hook under AddressSanitizer and otherwise by
 * replacing malloc; a counter reports the difference from its start, so several may overlap.
 */
#include "kit/AllocationCounter.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

thread_local std::size_t allocations = 0;

}

// Counting at malloc sees the C libraries' allocations too.
#if __has_feature(address_sanitizer)

extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocations;
}

#else

// The C library's own entry to its allocator; calling malloc from its replacement would recurse
// forever.
extern "C" void* __libc_malloc(std::size_t size);

extern "C" void* malloc(std::size_t size) noexcept {
    ++allocations;
    return __libc_malloc(size);
}

#endif

namespace Testing {

AllocationCounter::AllocationCounter() : start(allocations) {}

std::size_t AllocationCounter::Count() const {
    return allocations - start;
}

}
