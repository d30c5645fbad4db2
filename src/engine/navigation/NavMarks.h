#pragma once

#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
struct NavGeometry;
class NavWorld;
}

/// Something that the navigation mesh is built from. The mesh is built again when one appears or goes, not when it
/// moves.
class NavMark : public Component {
    ENGINE_TYPE(NavMark, Component);

protected:
    void OnAssembled() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

    virtual void AddTo(Detail::NavGeometry& geometry) const = 0;

private:
    friend class Detail::NavWorld;

    bool isInMesh = false;
};

/// Makes the tops of the solid colliders on and below its object walkable, down to the next surface or obstacle.
class NavSurface final : public NavMark {
    ENGINE_TYPE(NavSurface, NavMark);

private:
    void AddTo(Detail::NavGeometry& geometry) const override;

    /// The names of all areas that it belongs to; plain ground when there are none.
    std::vector<std::string> areas;
};

/// Makes agents walk round the solid colliders on and below its object, down to the next surface or obstacle.
class NavObstacle final : public NavMark {
    ENGINE_TYPE(NavObstacle, NavMark);

private:
    void AddTo(Detail::NavGeometry& geometry) const override;
};

/// A way between two places of the mesh that leaves it: a jump, a drop, a ladder.
class NavLink final : public NavMark {
    ENGINE_TYPE(NavLink, NavMark);

private:
    void AddTo(Detail::NavGeometry& geometry) const override;

    // Relative to its object.
    Vec3 start;
    Vec3 end;
    bool bothWays = true;
};

}
