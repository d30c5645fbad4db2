#pragma once

#include "core/Core.h"

namespace Engine {
class Camera;
}

namespace PavroKit::AI3 {
class Enemy;
}

namespace PavroKit::GameTemplates::Action {

/// Keeps a number of enemies of each kind alive. They appear just outside the ground that the camera sees, and are put
/// back there when they fall behind.
class EnemiesSpawner final : public Component {
    ENGINE_TYPE(EnemiesSpawner, Component);

public:
    /// Adds a kind until `Deactivate`. A kind that needs nobody holds back the kinds that were added after it.
    void AddEnemy(const Ref<AI3::Enemy>& enemy, int maxLiveCount, float durationToReachMaxCount);

    void Activate();
    /// Destroys the living enemies and forgets all kinds.
    void Deactivate();

protected:
    void OnStarted() override;
    void FrameUpdate() override;

private:
    struct EnemySpawnData;
    /// Shared with the ramp and with the kind's corpses, which may outlast the wave.
    using Kind = std::shared_ptr<EnemySpawnData>;

    void StartRamp(const Kind& kind);
    void MeasureGround();
    void RepositionStrays();
    void TopUp();

    Vec3 PointOnScreenEdges() const;
    Vec3 SpawnPoint() const;
    void Spawn(const Kind& kind);
    void OnEnemyDied(const Kind& kind, const Ref<AI3::Enemy>& enemy);
    Routine ReleaseDead(Kind kind, Ref<AI3::Enemy> enemy);

    LayerMask groundLayers;
    bool spawnOnNavMesh = true;
    int navMeshArea = 0;
    /// How far outside the visible ground enemies appear.
    float screenEdgeExpansion = 4;
    bool deactivateEnemiesOnDeath = false;
    float deadEnemyClearDelay = 2;
    float repositionIntervals = 0.5f;

    std::vector<Kind> enemiesData;
    std::unordered_set<Ref<AI3::Enemy>> knownEnemies;
    float nextRepositionTime = 0;
    Ref<Engine::Camera> mainCamera;
    Vec3 screenTopRight, screenTopLeft, screenBottomRight, screenBottomLeft;
    bool isActive = false;
};

}
