/*
 * Moves bodies against obstacles in a Bullet world that mirrors only what the caller places.
 * Bodies and obstacles are placed by id before every step, Step drops those not placed again and
 * advances the rest, and MotionOf then reads the results. A proxy from the step before is reused
 * while its shape and layers still fit, and is otherwise taken out of the solver and built anew.
 */
#include "engine/physics/internal/Dynamics.h"

#include "engine/physics/internal/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <memory_resource>

namespace Engine::Detail {

namespace {

/// Steps are split so that no body travels farther than this at once, or it could pass through a wall.
constexpr float longestStride = 0.25f;
// Bounds the cost of one step. Strides stay within the limit for bodies that travel up to 16 *
// 0.25 = 4 units in a step.
constexpr float mostSubsteps = 16;

/// Placements that went through world space and back differ by rounding.
bool Near(Vec3 a, Vec3 b) {
    return glm::distance(a, b) < 1e-3f;
}

bool SameShape(const Solid& a, const Solid& b) {
    return Near(a.core, b.core) && std::abs(a.radius - b.radius) < 1e-3f;
}

bool SameSolid(const Solid& a, const Solid& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    return SameShape(a, b) && Near(a.center, b.center) && std::abs(glm::dot(a.rotation, b.rotation)) > 0.99999f;
}

using Shape = std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape>;

// Builds the shape in place and returns a reference that Bullet keeps, so `shape` must not move
// afterwards. A capsule's height in Bullet leaves out the caps: end spheres centred 1 apart have a
// core.y of 0.5 and give a height of 1.
btCollisionShape& MakeShape(Shape& shape, const Solid& solid) {
    if (solid.radius == 0)
        return shape.emplace<btBoxShape>(ToBullet(solid.core));
    if (solid.core.y == 0)
        return shape.emplace<btSphereShape>(solid.radius);
    return shape.emplace<btCapsuleShape>(solid.radius, 2 * solid.core.y);
}

struct ObstacleProxy {
    Solid solid;
    Shape shape;
    btCollisionObject object;
    bool placed = true;
};

struct BodyProxy {
    std::vector<Solid> parts;
    // A deque, because adding to its end leaves earlier shapes where they are, and the compound
    // points to them.
    std::deque<Shape> shapes;
    btCompoundShape compound{false};
    btRigidBody object{1, nullptr, &compound};
    bool placed = true;
};

// Bullet takes the group and mask when an object is added, so a proxy whose filters differ has to
// be replaced. The object must already be in the solver, or it has no handle.
bool Filters(const btCollisionObject& object, int group, int mask) {
    const btBroadphaseProxy& handle = *object.getBroadphaseHandle();
    return handle.m_collisionFilterGroup == group && handle.m_collisionFilterMask == mask;
}

// These blocks are set aside up front; when they run out, Bullet allocates singly.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}

struct Dynamics::World {
    /// The proxy of `id`, and whether it is new. One that `fits` no longer is replaced.
    template <class Proxy, class Fits>
    std::pair<Proxy&, bool> Place(std::pmr::map<uint64_t, Proxy>& proxies, uint64_t id, Fits fits) {
        if (const auto found = proxies.find(id); found != proxies.end()) {
            if (fits(found->second)) {
                found->second.placed = true;
                return {found->second, false};
            }
            // The solver holds a plain pointer to the object, so it has to let go before the proxy
            // is destroyed.
            solver.removeCollisionObject(&found->second.object);
            proxies.erase(found);
        }
        return {proxies[id], true};
    }

    template <class Proxy>
    void ForgetUnplaced(std::pmr::map<uint64_t, Proxy>& proxies) {
        for (auto entry = proxies.begin(); entry != proxies.end();) {
            // Clearing the mark here means that a proxy survives the next step only if it is
            // placed again. New proxies start out marked.
            if (std::exchange(entry->second.placed, false)) {
                ++entry;
            } else {
                solver.removeCollisionObject(&entry->second.object);
                entry = proxies.erase(entry);
            }
        }
    }

    // The order of these members matters. The solver comes last and so is destroyed first, while
    // the objects it points to still exist, and the maps go before the memory they live in.
    std::pmr::unsynchronized_pool_resource memory;
    std::pmr::map<uint64_t, BodyProxy> bodies{&memory};
    std::pmr::map<uint64_t, ObstacleProxy> obstacles{&memory};

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    btDiscreteDynamicsWorld solver{&dispatcher, &broadphase, &constraints, &configuration};
};

Dynamics::Dynamics() : world(std::make_unique<World>()) {
    // Overlaps are always undone by position, never by velocity, so that nothing bounces off what was moved into it.
    world->solver.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // The share of an overlap, beyond the slop, that one substep undoes: of 0.101, about 0.06.
    world->solver.getSolverInfo().m_erp2 = 0.6f;
    // A body at rest stays a hair inside the ground; pushed right out, it would lose the contact and fall for a step.
    world->solver.getSolverInfo().m_linearSlop = 1e-3f;
}

Dynamics::~Dynamics() = default;

void Dynamics::PlaceBody(uint64_t id, const Body& body) {
    const int group = static_cast<int>(1u << body.layer);
    const int mask = static_cast<int>(body.collidesWith);
    // Parts are relative to the body, so moving or turning the whole body keeps its proxy. A part
    // that is resized or shifted against the body replaces it.
    const auto [proxy, isNew] = world->Place(world->bodies, id, [&](const BodyProxy& known) {
        return Filters(known.object, group, mask) && std::ranges::equal(known.parts, body.parts, SameSolid);
    });

    btRigidBody& object = proxy.object;
    // Bullet takes an inertia of 0 as infinite, which is why contacts never turn a body.
    object.setMassProps(body.mass, btVector3(0, 0, 0));
    object.setCenterOfMassTransform(ToBullet(body.motion.position, body.rotation));
    object.setLinearVelocity(ToBullet(body.motion.velocity));
    if (isNew) {
        // Copied, because the span belongs to the caller and is compared again in the next step.
        proxy.parts.assign(body.parts.begin(), body.parts.end());
        for (const Solid& part : body.parts)
            proxy.compound.addChildShape(ToBullet(part.center, part.rotation),
                                         &MakeShape(proxy.shapes.emplace_back(), part));
        object.setFriction(0);
        // Otherwise Bullet would put a slow body to sleep and stop moving it.
        object.setActivationState(DISABLE_DEACTIVATION);
        world->solver.addRigidBody(&object, group, mask);
    }
    // Has to follow addRigidBody, which sets the world's own gravity on the body.
    object.setGravity(ToBullet(body.gravity));
}

void Dynamics::PlaceObstacle(uint64_t id, const Solid& solid, int layer) {
    const int group = static_cast<int>(1u << layer);
    const auto [proxy, isNew] = world->Place(world->obstacles, id, [&](const ObstacleProxy& known) {
        // Both sides must accept a pair. An obstacle accepts all groups, so the body's mask
        // decides.
        return Filters(known.object, group, btBroadphaseProxy::AllFilter) && SameShape(known.solid, solid);
    });

    proxy.object.setWorldTransform(ToBullet(solid.center, solid.rotation));
    if (isNew) {
        // Later steps compare only the shape, so the placement stored here may go out of date.
        proxy.solid = solid;
        proxy.object.setCollisionShape(&MakeShape(proxy.shape, solid));
        // Bullet skips pairs in which both objects sleep, so obstacles that touch each other cost
        // no contact tests.
        proxy.object.setActivationState(ISLAND_SLEEPING);
        world->solver.addCollisionObject(&proxy.object, group, btBroadphaseProxy::AllFilter);
    }
}

void Dynamics::Step(float seconds) {
    world->ForgetUnplaced(world->bodies);
    world->ForgetUnplaced(world->obstacles);
    if (world->bodies.empty())
        return;

    float fastest = 0;
    for (const auto& [id, body] : world->bodies)
        fastest = std::max(fastest, body.object.getLinearVelocity().length());
    // At a speed of 30 and a step of 0.02 s, the travel of 0.6 is 2.4 strides, so it takes 3
    // substeps. Bodies at rest still get one.
    const float substeps = std::clamp(std::ceil(fastest * seconds / longestStride), 1.f, mostSubsteps);
    // With 0 as its limit of substeps, Bullet advances by exactly the time given instead of saving
    // up fixed steps.
    for (int i = 0; i < static_cast<int>(substeps); ++i)
        world->solver.stepSimulation(seconds / substeps, 0);
}

// Throws for an id that the last step did not know.
Dynamics::Motion Dynamics::MotionOf(uint64_t id) const {
    const btRigidBody& object = world->bodies.at(id).object;
    return {FromBullet(object.getCenterOfMassPosition()), FromBullet(object.getLinearVelocity())};
}

}
