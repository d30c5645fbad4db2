#include "core/utilities/Guid.h"

#include "engine/loop/Global.h"

#include <random>

namespace PavroKit {

namespace {

/// Apart from the game's random source, so that asking for a GUID never changes a seeded run.
struct GuidSource {
    std::mt19937_64 bits{std::random_device()()};
};

}

std::string NewGuid() {
    auto& bits = Engine::Global<GuidSource>().bits;
    const std::uint64_t high = bits();
    const std::uint64_t low = bits();
    // The 4 and the variant bits mark it as a random one.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xffff, high & 0xfff,
                       (low >> 48 & 0x3fff) | 0x8000, low & 0xffff'ffff'ffff);
}

}
