// Bullet allocates a few small blocks whenever a collider is enabled or comes within a body's reach, which in a horde
// happens in every frame. This has it take them from the engine's recycled memory.

#include "engine/object/Pooled.h"

#include <LinearMath/btAlignedAllocator.h>

namespace Engine::Detail {

namespace {

// Bullet aligns the blocks itself, and does not say their size when it frees them. They come zeroed, like its own.
void* Allocate(size_t size) {
    const size_t total = sizeof(size_t) + size;
    return std::memset(::new (Pooled::operator new(total)) size_t(total) + 1, 0, size);
}

void Free(void* block) {
    size_t* total = static_cast<size_t*>(block) - 1;
    Pooled::operator delete(total, *total);
}

// Once for the process, since a block must be freed the way it was allocated.
[[gnu::constructor]] void Install() {
    btAlignedAllocSetCustom(Allocate, Free);
}

}

}
