// Scene scripts for trying out moving targets, and how often shots miss them.
#pragma once

#include "core/Core.h"

namespace Engine {
class NavAgent;
class RigidBody;
}

namespace PavroKit::AI3::Demo {

/// Takes its physics steps from a `FixedUpdateManager`, so that their order is authored.
class FixedUpdateReceiver : public Component {
    ENGINE_TYPE(FixedUpdateReceiver, Component);

public:
    virtual void FixedTick() {}
};

class FixedUpdateManager final : public Component {
    ENGINE_TYPE(FixedUpdateManager, Component);

    void PhysicsUpdate() override;

    std::vector<Ref<FixedUpdateReceiver>> recievers;
};

/// Drives its rigid body straight at a target.
class PhysicsAgent final : public FixedUpdateReceiver {
    ENGINE_TYPE(PhysicsAgent, FixedUpdateReceiver);

public:
    void FixedTick() override;

private:
    void OnCreated() override;

    Ref<SceneObject> target;
    float speed = 10;

    Ref<Engine::RigidBody> body;
};

/// Keeps its rigid body at a target.
class StickingObject final : public Component {
    ENGINE_TYPE(StickingObject, Component);

    void OnCreated() override;
    void PhysicsUpdate() override;

    Ref<SceneObject> target;

    Ref<Engine::RigidBody> body;
};

/// Flies forward until it hits. One whose time runs out first logs the share of all shots that have missed.
class TestProjectile final : public FixedUpdateReceiver {
    ENGINE_TYPE(TestProjectile, FixedUpdateReceiver);

public:
    void FixedTick() override;

private:
    void OnStarted() override;

    float speed = 10;
    LayerMask hittableLayers;
    float timer = 2;
};

/// Shoots at a target, from where it stands or while it circles the origin, and ticks its shots.
class TestProjectilesSpawner final : public FixedUpdateReceiver {
    ENGINE_TYPE(TestProjectilesSpawner, FixedUpdateReceiver);

public:
    void FixedTick() override;

private:
    Ref<TestProjectile> projectile;
    float spawnInterval = 0.25f;
    Ref<SceneObject> target;
    bool orbit = false;
    float orbitDistance = 8;
    /// In degrees per second.
    float orbitSpeed = 10;

    float lastSpawnTime = 0;
    float angle = 0;
    std::vector<Ref<TestProjectile>> liveProjectiles;
};

/// Walks its navigation agent between two points, or after a target.
class NavAgentMoveDemo final : public Component {
    ENGINE_TYPE(NavAgentMoveDemo, Component);

    void OnCreated() override;
    void FrameUpdate() override;

    Vec3 pointA{0};
    Vec3 pointB{0};
    bool chase = false;
    Ref<SceneObject> chaseTarget;

    Ref<Engine::NavAgent> agent;
    bool headsForA = true;
};

}
