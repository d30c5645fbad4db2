#pragma once

#include "engine/physics/Solid.h"

namespace Engine::Detail {

/// Bullet's solver. Before each step it is told of every body and of the obstacles within their reach, and it forgets
/// whatever it was not told of again; so it never holds on to a scene object, and far colliders cost it nothing.
class Dynamics {
public:
    struct Motion {
        Vec3 position;
        Vec3 velocity;
    };

    struct Body {
        Motion motion;
        Quat rotation;
        Vec3 gravity;
        float mass = 1;
        int layer = 0;
        uint32_t collidesWith = 0;
        /// Relative to the body's position and rotation.
        std::span<const Solid> parts;
    };

    Dynamics();
    ~Dynamics();

    void PlaceBody(uint64_t id, const Body& body);
    void PlaceObstacle(uint64_t id, const Solid& solid, int layer);
    void Step(float seconds);
    /// Where the last step left a body that was placed for it.
    Motion MotionOf(uint64_t id) const;

private:
    struct World;
    std::unique_ptr<World> world;
};

}
