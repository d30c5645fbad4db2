#pragma once

#include "engine/loop/Global.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/ColliderIndex.h"
#include "engine/physics/internal/Dynamics.h"

namespace Engine::Detail {

/// The physics of one launch: the colliders, the bodies that move among them, and who is inside which trigger.
class PhysicsWorld {
public:
    static PhysicsWorld& Current() { return Global<PhysicsWorld>(); }

    PhysicsWorld();

    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    void Step();
    /// Shows the interpolated bodies where they are at this frame's time.
    void Interpolate();

    ColliderIndex colliders;

private:
    /// The serials of a trigger and of a collider inside it.
    using Visit = std::pair<uint64_t, uint64_t>;

    struct Arrival {
        Visit visit;
        Ref<Collider> trigger;
        Ref<Collider> visitor;
    };

    void MoveBodies(Dynamics& solver);
    void Place(Dynamics& solver, const RigidBody& body);
    void PlaceObstaclesNear(Dynamics& solver, const Solid& part, float reach, LayerMask layers);
    void FindArrivals();
    static void Announce(const Arrival& arrival);

    /// For each layer, those that it collides with.
    std::array<LayerMask, LayerCount> layerMatrix;

    std::vector<RigidBody*> bodies;
    uint64_t lastBodySerial = 0;
    /// Made for the first body, since most scenes have none.
    std::optional<Dynamics> dynamics;
    float lastStepTime = 0;

    /// Sorted.
    std::vector<Visit> visits;

    // Kept between steps for their storage.
    std::vector<Ref<Collider>> bodyColliders;
    std::vector<Solid> bodyParts;
    std::vector<Visit> earlierVisits;
    std::vector<Arrival> arrivals;
};

}
