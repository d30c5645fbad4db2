#pragma once

#include "engine/navigation/NavPath.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
struct NavSpot;
class NavWorld;
}

/// Walks its object over the navigation mesh, after the frame calls and routines, keeping apart from other agents.
///
/// It snaps to the mesh when enabled and adopts any position that is written to its object. While disabled it has no
/// path and ignores orders; its settings can be changed at any time. Paths are planned inside the call, so none is ever
/// pending, and a new one never costs the agent its speed.
class NavAgent final : public Component {
    ENGINE_TYPE(NavAgent, Component);

public:
    struct Link {
        Vec3 start;
        Vec3 end;
    };

    float Speed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }
    float StoppingDistance() const { return stoppingDistance; }
    /// Whether it turns its object the way it walks.
    bool UpdatesRotation() const { return updateRotation; }
    void SetUpdatesRotation(bool updates) { updateRotation = updates; }

    Vec3 Velocity() const;

    /// False, and no path, when the agent or the destination is far from the mesh.
    bool SetDestination(Vec3 point);
    /// Plans from where the agent stands, without changing its course.
    bool CalculatePath(Vec3 goal, NavPath& planned);
    /// An empty path is refused, and the agent keeps the one it had.
    bool SetPath(const NavPath& planned);
    void ResetPath() { path.ClearCorners(); }
    /// False again once it stands exactly at the end.
    bool HasPath() const { return !path.Corners().empty(); }
    /// Along the path; 0 without one.
    float RemainingDistance() const;

    /// Puts it down at rest somewhere else, still bound for its destination. False when that is far from the mesh.
    bool Warp(Vec3 position);

    /// It crosses a link by itself in a straight line, except in frames in which something else moves its object.
    bool IsOnOffMeshLink() const { return link.has_value(); }
    const std::optional<Link>& CurrentOffMeshLink() const { return link; }
    /// Puts it at the link's far end, from where it walks on.
    void CompleteOffMeshLink();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Detail::NavWorld;

    /// Before and after the crowd moves.
    void Steer(float seconds);
    void Follow(float seconds);

    void AdoptPosition();
    bool WasMoved() const { return Owner()->Position() != placedAt; }
    void LeaveCrowd();
    std::optional<Detail::NavSpot> PlanningStart();
    void Replan();
    bool TryEnterLink();
    void CrossLink(const Link& crossing, float seconds);
    Vec3 WalkTowardsEnd(int crowdSlot, float seconds);
    void MoveObject(Vec3 position);
    void TurnObject(Vec3 velocity, float seconds);

    float radius = 0.5f;
    float height = 2;
    float speed = 3.5f;
    float acceleration = 8;
    /// Degrees per second.
    float angularSpeed = 360;
    float stoppingDistance = 0;
    bool updateRotation = true;

    /// Its place in the crowd; none while it is disabled, on a link or far from the mesh.
    std::optional<int> slot;
    std::optional<Link> link;
    /// Where the agent last saw or put its object.
    Vec3 placedAt;
    Vec3 destination;
    NavPath path;
};

}
