/*
 * Serves small objects from free lists of recycled blocks, one list per size class, and leaves
 * larger ones to the global heap.
 */
#include "engine/object/Pooled.h"

namespace Engine::Detail {

namespace {

constexpr std::size_t granule = 32;
// Recycled blocks would hide a use after free from the sanitizer.
constexpr std::size_t largestPooled = __has_feature(address_sanitizer) ? 0 : 2048;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, largestPooled / granule + 1> freeLists{};

// Rounds up: 33 bytes give class 2, a block of 64.
constexpr std::size_t SizeClass(std::size_t size) {
    return (size + granule - 1) / granule;
}

}

void* Pooled::operator new(std::size_t size) {
    if (size > largestPooled)
        return ::operator new(size);

    FreeBlock*& head = freeLists[SizeClass(size)];
    return head ? std::exchange(head, head->next) : ::operator new(SizeClass(size) * granule);
}

void Pooled::operator delete(void* block, std::size_t size) {
    if (size > largestPooled)
        return ::operator delete(block);

    FreeBlock*& head = freeLists[SizeClass(size)];
    // The link is stored in the freed block itself, so the lists take no extra memory.
    head = ::new (block) FreeBlock{head};
}

}
