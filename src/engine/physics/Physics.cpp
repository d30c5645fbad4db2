/*
 * Every query builds a solid, asks the collider index for matches, and converts them into what the
 * caller wants. Raycasts are sweeps of a sphere with no radius. Queries that fill a buffer return
 * how many entries they wrote, while single casts return the first hit or none.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

namespace {

using Detail::PhysicsWorld;
using Match = Detail::ColliderIndex::Match;

Detail::ColliderIndex::Filter MakeFilter(LayerMask layers, TriggerRule triggers) {
    return {layers, triggers != TriggerRule::Ignore};
}

CastHit MakeHit(const Match& match) {
    return {match.collider, match.touch.point, match.touch.normal, match.touch.distance};
}

// With 7 matches and room for 4, the first 4 in `IsBefore` order are written and 4 is returned;
// the rest are dropped without notice. Entries past the count keep their old contents. The matches
// are reordered in place.
template <class Entry, class Convert>
int FillNearestFirst(std::span<Entry> buffer, std::span<Match> matches, Convert convert) {
    const size_t count = std::min(buffer.size(), matches.size());
    std::ranges::partial_sort(matches, matches.begin() + count, &Match::IsBefore);
    std::ranges::transform(matches.first(count), buffer.begin(), convert);
    return static_cast<int>(count);
}

int Overlap(const Solid& solid, std::span<Ref<Collider>> found, LayerMask layers, TriggerRule triggers) {
    const auto matches = PhysicsWorld::Current().colliders.Overlap(solid, MakeFilter(layers, triggers));
    return FillNearestFirst(found, matches, &Match::collider);
}

std::span<Match> Sweep(const Solid& solid, Vec3 direction, float maxDistance, LayerMask layers, TriggerRule triggers) {
    // The direction is made unit length here, so callers may pass one of any length and
    // `maxDistance` is still a world distance.
    return PhysicsWorld::Current().colliders.Sweep(solid, Math::Normalized(direction), maxDistance,
                                                   MakeFilter(layers, triggers));
}

std::optional<CastHit> FirstHit(std::span<const Match> matches) {
    const Match* first = nullptr;
    // Solids that the sweep started inside are passed over, so a cast from within a collider
    // reports what lies beyond it.
    for (const Match& match : matches)
        if (!match.touch.startedInside && (!first || match.IsBefore(*first)))
            first = &match;
    return first ? std::optional(MakeHit(*first)) : std::nullopt;
}

}

int Physics::OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> found, LayerMask layers,
                           TriggerRule triggers) {
    return Overlap(Solid::Sphere(center, radius), found, layers, triggers);
}

int Physics::OverlapCapsule(Vec3 a, Vec3 b, float radius, std::span<Ref<Collider>> found, LayerMask layers,
                            TriggerRule triggers) {
    return Overlap(Solid::Capsule(a, b, radius), found, layers, triggers);
}

int Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::span<Ref<Collider>> found, LayerMask layers,
                        TriggerRule triggers) {
    // Only a box with all three extents zero is turned away; a flat one, such as (0, 1, 1), is
    // still tested.
    return halfExtents == Vec3() ? 0 : Overlap(Solid::Box(center, halfExtents, rotation), found, layers, triggers);
}

std::optional<CastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers, TriggerRule triggers) {
    return FirstHit(Sweep(Solid::Sphere(ray.origin, 0), ray.direction, maxDistance, layers, triggers));
}

std::optional<CastHit> Physics::Linecast(Vec3 from, Vec3 to, LayerMask layers, TriggerRule triggers) {
    // From (0, 0, 0) to (0, 0, 5) the direction has length 5 and is normalized in `Sweep`; the
    // distance limits the cast to the end point.
    return Raycast({from, to - from}, Math::Distance(from, to), layers, triggers);
}

std::optional<CastHit> Physics::BoxCast(Vec3 center, Vec3 halfExtents, Quat rotation, Vec3 direction, float maxDistance,
                                        LayerMask layers, TriggerRule triggers) {
    return FirstHit(Sweep(Solid::Box(center, halfExtents, rotation), direction, maxDistance, layers, triggers));
}

int Physics::CapsuleCastAll(Vec3 a, Vec3 b, float radius, Vec3 direction, float maxDistance, std::span<CastHit> hits,
                            LayerMask layers, TriggerRule triggers) {
    // Unlike the single casts, this keeps colliders that the capsule already touched at the start.
    return FillNearestFirst(hits, Sweep(Solid::Capsule(a, b, radius), direction, maxDistance, layers, triggers),
                            MakeHit);
}

}
