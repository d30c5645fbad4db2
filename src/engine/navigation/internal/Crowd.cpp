#include "engine/navigation/internal/Crowd.h"

#include <glm/gtc/type_ptr.hpp>

namespace Engine::Detail {

namespace {

constexpr int fewestSlots = 32;
/// Detour numbers the entries of its neighbour grid, four to a slot, in 16 bits.
constexpr int mostSlots = 16000;
/// Detour makes its grid cells three times this wide and reads only 32 entries a query, so they must stay small.
constexpr float gridRadius = 0.34f;
constexpr float neighbourRangeInRadii = 2.5f;
constexpr float sidestepShare = 0.5f;

void Store(float* to, Vec3 value) {
    std::copy_n(&value.x, 3, to);
}

}

void Crowd::Reset(dtNavMesh* newMesh) {
    mesh = newMesh;
    crowd.reset();
    count = 0;
}

std::optional<int> Crowd::Add(const NavSpot& spot, float radius, float height) {
    // Spare slots are what gives wide walkers their room in the grid.
    if (!crowd || (2 * count >= crowd->getAgentCount() && crowd->getAgentCount() < mostSlots))
        Grow();

    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.collisionQueryRange = neighbourRangeInRadii * radius;
    const int slot = crowd->addAgent(&spot.position.x, &params);
    if (slot < 0)
        return std::nullopt;
    ++count;
    Place(slot, spot);
    return slot;
}

void Crowd::Grow() {
    const int oldSlots = crowd ? crowd->getAgentCount() : 0;
    const std::unique_ptr<dtCrowd> old = std::exchange(crowd, std::make_unique<dtCrowd>());
    if (!crowd->init(std::clamp(2 * oldSlots, fewestSlots, mostSlots), gridRadius, mesh))
        throw std::bad_alloc();

    for (int slot = 0; slot < oldSlots; ++slot) {
        const dtCrowdAgent& before = *old->getAgent(slot);
        if (!before.active)
            continue;
        // Detour hands out the first free slot, so the gaps are held shut to let every walker keep its number.
        for (int gap = slot - 1; gap >= 0 && !Walker(gap).active; --gap)
            Walker(gap).active = true;
        crowd->addAgent(before.npos, &before.params);
        Place(slot, {before.corridor.getFirstPoly(), glm::make_vec3(before.npos)});
        SetVelocity(slot, glm::make_vec3(before.vel));
    }
    for (int slot = 0; slot < oldSlots; ++slot)
        Walker(slot).active = old->getAgent(slot)->active;
}

void Crowd::Remove(int slot) {
    crowd->removeAgent(slot);
    --count;
}

NavSpot Crowd::Spot(int slot) const {
    const dtCrowdAgent& walker = Walker(slot);
    return {walker.corridor.getFirstPoly(), glm::make_vec3(walker.npos)};
}

void Crowd::Place(int slot, const NavSpot& spot) {
    dtCrowdAgent& walker = Walker(slot);
    walker.state = DT_CROWDAGENT_STATE_WALKING;
    walker.corridor.reset(spot.polygon, &spot.position.x);
    walker.boundary.reset();
    Store(walker.npos, spot.position);
}

Vec3 Crowd::Velocity(int slot) const {
    return glm::make_vec3(Walker(slot).vel);
}

void Crowd::SetVelocity(int slot, Vec3 velocity) {
    Store(Walker(slot).vel, velocity);
}

void Crowd::Steer(int slot, Vec3 velocity, float acceleration) {
    const Vec3 wish = GiveWay(slot, velocity, sidestepShare);
    // Braking would come too late: what it already has towards a neighbour is lost at once, as in a bump.
    SetVelocity(slot, GiveWay(slot, Velocity(slot), 0));
    Walker(slot).params.maxAcceleration = acceleration;
    crowd->requestMoveVelocity(slot, &wish.x);
}

/// Detour pushes overlapping walkers apart but lets them press on, and a horde would squeeze itself into one spot. So a
/// walker gives up its speed towards a neighbour as they close in, and spends the share `sidestep` of it on stepping
/// aside.
Vec3 Crowd::GiveWay(int slot, Vec3 velocity, float sidestep) const {
    // In shares of the distance at which two walkers touch.
    constexpr float yieldFrom = 1.2f;
    constexpr float yieldFullyAt = 0.95f;

    const dtCrowdAgent& walker = Walker(slot);
    const float speed = glm::length(velocity);
    for (const dtCrowdNeighbour& neighbour : std::span(walker.neis, walker.nneis)) {
        const dtCrowdAgent& other = Walker(neighbour.idx);
        if (!other.active)
            continue;
        const Vec3 offset(other.npos[0] - walker.npos[0], 0, other.npos[2] - walker.npos[2]);
        const float distance = glm::length(offset);
        if (distance < 1e-3f) // Detour cannot part two that stand on the very same spot.
            return {std::sin(static_cast<float>(slot)), 0, std::cos(static_cast<float>(slot))};

        const Vec3 towards = offset / distance;
        const float closing = glm::dot(velocity, towards) - std::max(0.f, glm::dot(glm::make_vec3(other.vel), towards));
        const float nearness =
            (yieldFrom - distance / (walker.params.radius + other.params.radius)) / (yieldFrom - yieldFullyAt);
        if (closing <= 0 || nearness <= 0)
            continue;
        const Vec3 right(towards.z, 0, -towards.x);
        const Vec3 aside = glm::dot(velocity, right) < 0 ? -right : right;
        velocity += (aside * sidestep - towards) * closing * std::min(nearness, 1.f);
    }
    const float newSpeed = glm::length(velocity);
    return newSpeed > speed ? velocity * (speed / newSpeed) : velocity;
}

void Crowd::Update(float seconds) {
    if (count > 0)
        crowd->update(seconds, nullptr);
}

}
