#include "engine/object/Pooled.h"
#include "engine/routine/Task.h"

namespace Engine {

namespace {

/// Every show, hide and restarted task takes a new flag, so flags come from recycled memory.
template <class T>
struct PooledAllocator {
    using value_type = T;

    PooledAllocator() = default;
    template <class U>
    PooledAllocator(PooledAllocator<U>) {}

    T* allocate(std::size_t count) { return static_cast<T*>(Detail::Pooled::operator new(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) { Detail::Pooled::operator delete(block, count * sizeof(T)); }
    bool operator==(const PooledAllocator&) const = default;
};

}

CancellationToken CancellationSource::Token() {
    if (!cancelled)
        cancelled = std::allocate_shared<bool>(PooledAllocator<bool>());
    return CancellationToken(cancelled);
}

}
