/*
 * Keeps enabled colliders in one tree per layer and answers overlaps and sweeps from them. A moved
 * collider is only listed as stale; Search has CatchUp refresh the layers that the filter asks
 * for, then descends their trees with a coarse test of bounds and puts the exact test to each leaf
 * it reaches. All queries share one buffer of matches, so a result must be used before the next
 * query.
 */
#include "engine/physics/internal/ColliderIndex.h"

#include "engine/physics/internal/BulletMath.h"

#include <bit>

namespace Engine::Detail {

namespace {

/// Leaves are this much larger than their colliders, so that most moves leave the tree as it is.
constexpr float leafSlack = 0.25f;

/// Makes room when a collider is enabled, so that nothing has to grow in a query or a move.
template <class T>
void MakeRoom(std::vector<T>& list, size_t count) {
    // Rounding up to a power of two, 5 to 8 for example, keeps a run of enablings from
    // reallocating each time.
    list.reserve(std::bit_ceil(count));
}

btDbvtVolume VolumeAround(const Solid& solid) {
    return btDbvtVolume::FromCE(ToBullet(solid.center), ToBullet(solid.WorldExtents()));
}

// Bullet's own traversals keep their stack on the heap.
template <class Reaches, class Visit>
void Descend(const btDbvtNode& node, const Reaches& reaches, const Visit& visit) {
    // A branch's volume encloses all below it, so one failed test rules out the whole branch.
    if (!reaches(node.volume))
        return;
    if (node.isleaf())
        return visit(*static_cast<Collider*>(node.data));
    Descend(*node.childs[0], reaches, visit);
    Descend(*node.childs[1], reaches, visit);
}

}

void ColliderIndex::Add(Collider& collider) {
    collider.entry.serial = ++lastSerial;
    // A query matches a collider at most once, so room for the count is enough.
    MakeRoom(matches, ++count);
    if (collider.IsTrigger())
        triggers.push_back(&collider);
    Enter(collider);
}

void ColliderIndex::Remove(Collider& collider) {
    Leave(collider);
    if (collider.IsTrigger())
        std::erase(triggers, &collider);
    --count;
    // The first serial given out is 1, so a serial remembered from before no longer equals this
    // one.
    collider.entry.serial = 0;
}

void ColliderIndex::NoteChange(Collider& collider) {
    if (collider.entry.layer == collider.Owner()->Layer())
        return MarkStale(collider);
    // Leave finds the old layer through the entry, which Enter then overwrites, so the order
    // matters.
    Leave(collider);
    Enter(collider);
}

void ColliderIndex::Enter(Collider& collider) {
    collider.entry.layer = collider.Owner()->Layer();
    Layer& layer = layers[collider.entry.layer];
    MakeRoom(layer.stale, ++layer.count);
    // Layers are never taken out again; one that has become empty costs a query next to nothing.
    usedLayers = usedLayers | LayerMask::Of(collider.entry.layer);
    Refresh(layer, collider);
}

void ColliderIndex::Leave(Collider& collider) {
    ColliderEntry& entry = collider.entry;
    Layer& layer = layers[entry.layer];
    --layer.count;
    if (entry.leaf)
        layer.tree.remove(std::exchange(entry.leaf, nullptr));
    if (entry.stalePlace) {
        // The last entry fills the gap: taking A out of A, B, C leaves C, B, with C's place now 0.
        // If the collider is itself the last, it is given its own place again, so the reset has to
        // come afterwards.
        Collider* last = layer.stale.back();
        layer.stale[*entry.stalePlace] = last;
        last->entry.stalePlace = entry.stalePlace;
        layer.stale.pop_back();
        entry.stalePlace.reset();
    }
}

void ColliderIndex::MarkStale(Collider& collider) {
    // One place per collider at most, which keeps the list within the room made in Enter.
    if (collider.entry.stalePlace)
        return;
    std::vector<Collider*>& stale = layers[collider.entry.layer].stale;
    collider.entry.stalePlace = stale.size();
    stale.push_back(&collider);
}

void ColliderIndex::Refresh(Layer& layer, Collider& collider) {
    ColliderEntry& entry = collider.entry;
    entry.solid = collider.WorldSolid();
    btDbvtVolume volume = VolumeAround(entry.solid);
    if (!std::isfinite(volume.Lengths().length2())) {
        // One lost object must not spoil the bounds of all that share its branch.
        if (entry.leaf)
            layer.tree.remove(std::exchange(entry.leaf, nullptr));
    } else if (entry.leaf) {
        // Bullet leaves a leaf alone while it still contains the volume, and otherwise puts it
        // back with the slack added. The slack can only cause an extra exact test, never a false
        // match, since that test uses the entry's solid.
        layer.tree.update(entry.leaf, volume, leafSlack);
    } else {
        entry.leaf = layer.tree.insert(volume, &collider);
    }
}

void ColliderIndex::CatchUp(Layer& layer) {
    if (layer.stale.empty())
        return;
    for (Collider* collider : layer.stale) {
        collider->entry.stalePlace.reset();
        Refresh(layer, *collider);
    }
    layer.stale.clear();
    // One pass reinserts a single leaf, which spreads the cost of keeping the tree balanced over
    // many queries.
    layer.tree.optimizeIncremental(1);
}

template <class Reaches, class Test>
std::span<ColliderIndex::Match> ColliderIndex::Search(Filter filter, Reaches reaches, Test test) {
    matches.clear();
    const auto visit = [&](Collider& collider) {
        if (filter.triggers || !collider.IsTrigger())
            if (const std::optional<Solid::Touch> touch = test(collider.entry.solid))
                matches.push_back({&collider, collider.entry.serial, *touch});
    };
    // Each round drops the lowest set bit, so a mask of binary 1010 visits layer 1, then layer 3.
    for (uint32_t bits = (filter.layers & usedLayers).bits; bits != 0; bits &= bits - 1) {
        Layer& layer = layers[std::countr_zero(bits)];
        CatchUp(layer);
        if (layer.tree.m_root)
            Descend(*layer.tree.m_root, reaches, visit);
    }
    return matches;
}

std::span<ColliderIndex::Match> ColliderIndex::Overlap(const Solid& solid, Filter filter) {
    const btDbvtVolume around = VolumeAround(solid);
    const auto reaches = [&](const btDbvtVolume& volume) { return Intersect(volume, around); };
    return Search(filter, reaches, [&](const Solid& other) -> std::optional<Solid::Touch> {
        if (!solid.Overlaps(other))
            return std::nullopt;
        return Solid::Touch{.distance = glm::distance(solid.center, other.center)};
    });
}

std::span<ColliderIndex::Match> ColliderIndex::Sweep(const Solid& solid, Vec3 direction, float maxDistance,
                                                     Filter filter) {
    const Vec3 extents = solid.WorldExtents();
    // A direction component of 0 would give infinity, and infinity times a gap of 0 is NaN. The
    // clamp keeps that product at 0.
    const Vec3 inverse = glm::clamp(1.f / direction, -BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    // Growing the volume by the solid's extents lets its centre be tested as a ray. Along x from
    // 0, with extents of 0.5, a volume from 5 to 6 is entered at 4.5 and left at 6.5, so it is
    // reached if `maxDistance` is at least 4.5. The lower bound of 0 drops what lies behind.
    const auto reaches = [&](const btDbvtVolume& volume) {
        const Vec3 low = (FromBullet(volume.Mins()) - extents - solid.center) * inverse;
        const Vec3 high = (FromBullet(volume.Maxs()) + extents - solid.center) * inverse;
        const Vec3 in = glm::min(low, high);
        const Vec3 out = glm::max(low, high);
        return std::max({in.x, in.y, in.z, 0.f}) <= std::min({out.x, out.y, out.z, maxDistance});
    };
    return Search(filter, reaches, [&](const Solid& other) { return solid.Sweep(direction, maxDistance, other); });
}

}
