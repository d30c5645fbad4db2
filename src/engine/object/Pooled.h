#pragma once

namespace Engine::Detail {

/// Gives a class recycled memory, for the small blocks that come and go during play (coroutine frames above all).
struct Pooled {
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
};

}
