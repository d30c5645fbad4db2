#pragma once

#include "engine/math/LayerMask.h"
#include "engine/physics/Collider.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace Engine::Detail {

/// Finds the enabled colliders by place. Each layer has a bounding-volume tree of its own, which catches up with its
/// colliders only when a query asks for that layer; until then, moving a collider costs one entry in a list.
class ColliderIndex {
public:
    struct Filter {
        LayerMask layers;
        bool triggers = true;
    };

    struct Match {
        bool IsBefore(const Match& other) const {
            return std::tie(touch.distance, serial) < std::tie(other.touch.distance, other.serial);
        }

        Collider* collider;
        uint64_t serial;
        /// An overlap sets only the distance, from centre to centre.
        Solid::Touch touch;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Its object has moved, or is on another layer.
    void NoteChange(Collider& collider);

    /// In the order in which they were enabled.
    std::span<Collider* const> Triggers() const { return triggers; }
    static uint64_t SerialOf(const Collider& collider) { return collider.entry.serial; }

    // Matches come in no order, and last until the next query.

    std::span<Match> Overlap(const Solid& solid, Filter filter);
    std::span<Match> Sweep(const Solid& solid, Vec3 direction, float maxDistance, Filter filter);

private:
    struct Layer {
        btDbvt tree;
        std::vector<Collider*> stale;
        size_t count = 0;
    };

    void Enter(Collider& collider);
    void Leave(Collider& collider);
    void MarkStale(Collider& collider);
    static void Refresh(Layer& layer, Collider& collider);
    static void CatchUp(Layer& layer);
    template <class Reaches, class Test>
    std::span<Match> Search(Filter filter, Reaches reaches, Test test);

    std::array<Layer, LayerCount> layers;
    LayerMask usedLayers;
    std::vector<Collider*> triggers;
    std::vector<Match> matches;
    size_t count = 0;
    uint64_t lastSerial = 0;
};

}
