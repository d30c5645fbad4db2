#pragma once

#include "engine/physics/Solid.h"

struct btDbvtNode;

namespace Engine::Detail {

/// What the collider index knows of one enabled collider.
struct ColliderEntry {
    /// New with every enabling, and rising, so it also breaks ties. Zero while the collider is out of the index.
    uint64_t serial = 0;
    int layer = 0;
    /// Behind the collider's object for as long as the entry has a place in its layer's list of stale ones.
    Solid solid;
    std::optional<size_t> stalePlace;
    btDbvtNode* leaf = nullptr;
};

}
