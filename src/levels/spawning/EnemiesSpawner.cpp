/*
 * Keeps the border of the camera's view stocked with enemies. Each frame while active, it projects
 * the screen's corners onto the ground, at intervals warps strays back to that border, and tops up
 * the kinds in the order they were added. A kind's ramp raises the share of its maximum that may
 * live. A death brings a replacement at once, while the corpse returns to the kind's pool later.
 * Since pooled units come back, knownEnemies separates the setup done once per unit from the work
 * of each spawn.
 */
#include "levels/spawning/EnemiesSpawner.h"

#include "ai/agents/Enemy.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "core/actors/ComponentProvider.h"
#include "core/pools/DynamicPool.h"
#include "core/routines/CompactCouroutines.h"
#include "core/utilities/Annotations.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"

namespace PavroKit::GameTemplates::Action {

using AI3::Enemy;
using Healthies::Healthy;

struct EnemiesSpawner::EnemySpawnData {
    // With a maximum of 20, a ramp at 0.5 and 7 alive, this gives 10 - 7 = 3. It is zero or
    // negative when enough are alive.
    int NeededEnemies() const {
        return Math::RoundToInt(curMaxSpawnsPercentage * static_cast<float>(maxLiveCount)) -
               static_cast<int>(aliveEnemies.size());
    }

    int maxLiveCount = 0;
    float durationToReachMaxCount = 0;
    float curMaxSpawnsPercentage = 0;
    DynamicPool<Enemy> enemiesPool;
    std::vector<Ref<Enemy>> aliveEnemies;
};

ENGINE_DESCRIBE(EnemiesSpawner) {
    ENGINE_FIELD(groundLayers);
    ENGINE_FIELD(spawnOnNavMesh);
    ENGINE_FIELD(navMeshArea);
    type.Annotate(NavMeshAreaMaskAttribute(), "navMeshArea");
    ENGINE_FIELD(screenEdgeExpansion);
    ENGINE_FIELD(deactivateEnemiesOnDeath);
    ENGINE_FIELD(deadEnemyClearDelay);
    ENGINE_FIELD(repositionIntervals);
}

void EnemiesSpawner::AddEnemy(const Ref<Enemy>& enemy, int maxLiveCount, float durationToReachMaxCount) {
    // An inactive copy gets no callbacks before it has been placed.
    enemy->Owner()->SetActive(false);
    const Ref<Enemy> copy = Engine::Clone(enemy);
    enemy->Owner()->SetActive(true);

    const Kind kind = std::make_shared<EnemySpawnData>();
    kind->maxLiveCount = maxLiveCount;
    kind->durationToReachMaxCount = durationToReachMaxCount;
    kind->enemiesPool.Construct({copy});
    kind->enemiesPool.Initialize();
    // A kind added before Activate gets its ramp there; one added later would miss that call, so
    // its ramp starts here.
    if (isActive)
        StartRamp(kind);
    enemiesData.push_back(kind);
}

void EnemiesSpawner::Activate() {
    isActive = true;
    for (const Kind& kind : enemiesData)
        StartRamp(kind);
}

void EnemiesSpawner::Deactivate() {
    isActive = false;
    for (const Kind& kind : std::exchange(enemiesData, {})) {
        for (const Ref<Enemy>& enemy : std::exchange(kind->aliveEnemies, {})) {
            if (!enemy)
                continue;
            // It lasts to the end of the frame, and a last hit must not have it replaced.
            enemy->GetComponent<Healthy>()->Events().OnDeath.Remove(this);
            ComponentProvider::UnregisterComponent(enemy, typeid(PavroActor));
            ComponentProvider::UnregisterComponent(enemy, typeid(Enemy));
            Engine::Destroy(enemy->Owner());
        }
    }
    knownEnemies.clear();
}

void EnemiesSpawner::StartRamp(const Kind& kind) {
    // Next to no duration skips the ramp, and the whole count is due at the next TopUp.
    if (kind->durationToReachMaxCount > 0.001f)
        CompactCouroutines::StartCompactCoroutine(this, 0, kind->durationToReachMaxCount, false,
                                                  [kind](float share) { kind->curMaxSpawnsPercentage = share; });
    else
        kind->curMaxSpawnsPercentage = 1;
}

void EnemiesSpawner::OnStarted() {
    mainCamera = SceneReferences::MainCamera();
    nextRepositionTime = Time::Now() + repositionIntervals;
}

void EnemiesSpawner::FrameUpdate() {
    if (!isActive)
        return;
    // The corners come first, because both the repositioning and the spawning below place enemies
    // by them.
    MeasureGround();
    if (Time::Now() > nextRepositionTime) {
        RepositionStrays();
        nextRepositionTime = Time::Now() + repositionIntervals;
    }
    TopUp();
}

// Pushes each corner away from the middle of the view along world x and z, which takes the
// screen's right as +x and its top as +z. With an expansion of 4, the top left viewport point (0,
// 1) becomes (-1, 1) and moves its hit by x -4 and z +4. A ray that misses the ground leaves the
// corner where it last was.
void EnemiesSpawner::MeasureGround() {
    const auto measure = [this](Vec3& corner, Vec2 viewportPoint) {
        const Engine::Ray ray = mainCamera->ScreenPointToRay(viewportPoint * Engine::Screen::Size());
        const Vec2 outwards = (viewportPoint * 2.f - 1.f) * screenEdgeExpansion;
        if (const auto hit = Engine::Physics::Raycast(ray, Math::Infinity, groundLayers))
            corner = hit->point + Vec3(outwards.x, 0, outwards.y);
    };
    measure(screenBottomLeft, {0, 0});
    measure(screenBottomRight, {1, 0});
    measure(screenTopLeft, {0, 1});
    measure(screenTopRight, {1, 1});
}

void EnemiesSpawner::RepositionStrays() {
    const auto isStray = [this](Vec3 position) {
        // Spawn points lie on the measured border itself, so the margin keeps a fresh enemy from
        // counting as a stray at once. With the top edge at z 20, an enemy at 20.5 stays and one
        // at 21.5 is moved.
        constexpr float margin = 1;
        return position.z > screenTopRight.z + margin || position.z < screenBottomRight.z - margin ||
               position.x < screenTopLeft.x - margin || position.x > screenTopRight.x + margin;
    };
    for (const Kind& kind : enemiesData)
        for (const Ref<Enemy>& enemy : kind->aliveEnemies)
            if (enemy && isStray(enemy->Owner()->Position()))
                if (const auto agent = enemy->GetComponent<Engine::NavAgent>(); agent && !agent->IsOnOffMeshLink())
                    agent->Warp(SpawnPoint());
}

void EnemiesSpawner::TopUp() {
    for (const Kind& kind : enemiesData) {
        // Taken once before the loop, because each Spawn adds to aliveEnemies and would lower the
        // number midway.
        const int needed = kind->NeededEnemies();
        if (needed <= 0)
            return;
        for (int i = 0; i < needed; ++i)
            Spawn(kind);
    }
}

// The whole part of fromTopLeft picks the edge and the fraction the place along it. Angle 0 gives
// 45 / 90 = 0.5, the middle of the top edge; angle 100 gives 145 / 90 = 1.61, so 61% of the way
// down the right edge. The wrap at 360 keeps the edge at 3 or below, and the repeated first corner
// gives that last edge its end.
Vec3 EnemiesSpawner::PointOnScreenEdges() const {
    // Clockwise from the middle of the top edge; each edge takes a quarter turn.
    const auto angle = static_cast<float>(Engine::Random::Range(0, 361));
    const float fromTopLeft = std::fmod(angle + 45, 360.f) / 90;
    const std::array corners{screenTopLeft, screenTopRight, screenBottomRight, screenBottomLeft, screenTopLeft};
    const auto edge = static_cast<std::size_t>(fromTopLeft);
    return Math::Lerp(corners[edge], corners[edge + 1], fromTopLeft - static_cast<float>(edge));
}

Vec3 EnemiesSpawner::SpawnPoint() const {
    const Vec3 point = PointOnScreenEdges();
    // The search widens from 30 to 60, 120 and so on for up to ten tries. If none finds the mesh,
    // the raw border point is used.
    float radius = 30;
    for (int attempt = 0; spawnOnNavMesh && attempt < 10; ++attempt, radius *= 2)
        if (const auto onMesh = Engine::Navigation::SamplePosition(point, radius, navMeshArea))
            return *onMesh;
    return point;
}

void EnemiesSpawner::Spawn(const Kind& kind) {
    const Vec3 point = SpawnPoint();
    const Ref<Enemy> enemy = kind->enemiesPool.RequestUnit(nullptr, false);
    enemy->Owner()->SetPosition(point);
    enemy->Owner()->SetActive(true);

    // A unit that died earlier comes back from the pool still dead. One that has not been
    // initialized yet has no death to undo.
    const Ref<Healthy> healthy = enemy->GetComponent<Healthy>();
    if (healthy->IsInitialized() && healthy->IsDead())
        healthy->Revive(1);
    // A unit is hooked up and registered at its first spawn alone. The handler stays on it through
    // the pool, so adding it at each spawn would repeat that work for the same unit.
    if (knownEnemies.insert(enemy).second) {
        healthy->Events().OnDeath.Add(this, [this, kind, enemy] { OnEnemyDied(kind, enemy); });
        ComponentProvider::RegisterComponent<PavroActor>(enemy);
        ComponentProvider::RegisterComponent<Enemy>(enemy);
    }
    enemy->Play();
    kind->aliveEnemies.push_back(enemy);
}

void EnemiesSpawner::OnEnemyDied(const Kind& kind, const Ref<Enemy>& enemy) {
    // Just a death that takes an enemy off the living list counts, so a repeated report for the
    // same enemy brings no second replacement.
    if (std::erase(kind->aliveEnemies, enemy) == 0)
        return;
    StartRoutine(ReleaseDead(kind, enemy));
    Spawn(kind);
}

// Both parameters are taken by value, since the routine runs on after the caller's references are
// gone. The unit stays out of the pool until the delay is over, so the replacement cannot be this
// corpse. The enemy is checked again after each wait because it may have been destroyed meanwhile.
Routine EnemiesSpawner::ReleaseDead(Kind kind, Ref<Enemy> enemy) {
    co_await Engine::EndOfFrame();
    if (deactivateEnemiesOnDeath && enemy)
        enemy->Owner()->SetActive(false);
    co_await Engine::Seconds(deadEnemyClearDelay);
    if (enemy)
        kind->enemiesPool.ReleaseUnit(enemy);
}

}
