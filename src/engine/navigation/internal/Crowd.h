#pragma once

#include "engine/navigation/internal/NavMesh.h"

#include <DetourCrowd.h>

namespace Engine::Detail {

/// The walkers on the mesh. Each says how it would like to move; the crowd accelerates it, keeps it on the surface and
/// out of its neighbours. Routes stay with the walkers, because Detour's own requests are queued and restart them.
class Crowd {
public:
    /// Drops every walker. `mesh` may be none.
    void Reset(dtNavMesh* mesh);

    /// Gives the walker's slot, or none when the crowd is full.
    std::optional<int> Add(const NavSpot& spot, float radius, float height);
    void Remove(int slot);

    NavSpot Spot(int slot) const;
    void Place(int slot, const NavSpot& spot);
    Vec3 Velocity(int slot) const;
    void SetVelocity(int slot, Vec3 velocity);
    void Steer(int slot, Vec3 velocity, float acceleration);
    void Update(float seconds);

private:
    void Grow();
    Vec3 GiveWay(int slot, Vec3 velocity, float sidestep) const;
    dtCrowdAgent& Walker(int slot) const { return *crowd->getEditableAgent(slot); }

    dtNavMesh* mesh = nullptr;
    std::unique_ptr<dtCrowd> crowd;
    int count = 0;
};

}
