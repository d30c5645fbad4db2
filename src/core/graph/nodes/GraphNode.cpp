#include "core/graph/nodes/GraphNode.h"

#include <random>

namespace PavroKit {

namespace {

/// Apart from the game's random source, so that asking for a GUID never changes a seeded run.
struct GuidSource {
    std::mt19937_64 bits{std::random_device()()};
};

}

ENGINE_DESCRIBE(GraphNode) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(guid);
    ENGINE_FIELD(position);
    ENGINE_FIELD(holdingObject);
}

const std::string& GraphNode::GUID() const {
    if (guid.empty()) {
        auto& bits = Engine::Global<GuidSource>().bits;
        const std::uint64_t high = bits();
        const std::uint64_t low = bits();
        guid = fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                           0x8000 | (low >> 50), low & 0xffff'ffff'ffff);
    }
    return guid;
}

void GraphNode::ForgetIdentity() {
    name.clear();
    guid.clear();
    position = {};
    holdingObject = nullptr;
}

}
