/*
 * Runs the tiles that spawn, remove and teleport agents, and the one that holds a fixed command.
 * The tiles find the scene's crowd objects when created and return early if one that they need is
 * absent. Spawning is a routine tied to the level's running state, with the start of each wait
 * saved so that a resumed section keeps its rhythm. The others act as agents enter: a despawner
 * hands the agent to the crowd controller for removal, and a portal moves it to its exit.
 */
#include "puzzle/grid/SpecialTiles.h"

#include "core/saving/PavroSaveSystem.h"
#include "puzzle/Blend.h"
#include "puzzle/commands/CommandObject.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/crowd/CrowdSpawner.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/guidance/VisualEffectsManager.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(SpawnerTile) {
    ENGINE_FIELD(spawnTransform);
    ENGINE_FIELD(spawnDelay);
}

void SpawnerTile::OnCreated() {
    Base::OnCreated();
    crowdSpawner = FindRequired<CrowdSpawner>(this);
    if (!spawnTransform)
        ReportFault(this, "has no spawn point");
}

// With the key gone, the next start waits a whole spawnDelay instead of resuming an old wait.
void SpawnerTile::OnLevelStateChanged(bool isRunning) {
    if (isRunning)
        return StartSpawning();
    StopSpawning();
    PavroSaveSystem::DeleteKey(WaitKey());
}

// Saved readings are compared with this later, so they must be taken from it too.
double SpawnerTile::Clock() const {
    return Manager() ? Manager()->SectionClock() : Time::PreciseNow();
}

/// When its current wait began, on the section's clock, while the level runs.
std::string SpawnerTile::WaitKey() const {
    // The cell tells spawners apart, so a spawner must stand in the same cell to find its wait
    // again.
    const GridKey cell = ToGridKey(Owner()->Position());
    return fmt::format("LATEST_LEVEL_SECTION_SPAWNER_{}_{}_{}", cell.x, cell.y, cell.z);
}

void SpawnerTile::StartSpawning() {
    StopSpawning();
    if (!crowdSpawner || !spawnTransform)
        return;
    // A section that is resumed spawns next when it would have: on the frame that comes within the saved clock's error
    // of the wait's end, rather than on the one after.
    const std::string key = WaitKey();
    float waited = 0;
    if (PavroSaveSystem::HasKey(key))
        waited = static_cast<float>(Clock() - LoadClockReading(key)) + savedTimeError;
    else
        SaveClockReading(key, Clock());
    // With a spawnDelay of 2, a wait of 1.5 already served leaves about 0.5, and one of 3 leaves
    // 0. A saved reading ahead of the clock makes the time waited negative, and the inner limit
    // then holds the wait to 2.
    spawning = StartRoutine(Spawning(std::max(std::min(spawnDelay - waited, spawnDelay), 0.f)));
}

Routine SpawnerTile::Spawning(float firstDelay) {
    for (float delay = firstDelay;; delay = spawnDelay) {
        co_await Engine::Seconds(delay);
        // Saved before the request, so the next wait counts from here even when no agent is given
        // and this turn passes without a spawn.
        SaveClockReading(WaitKey(), Clock());
        if (const Ref<Character> agent = crowdSpawner->RequestAgent(false)) {
            // Turned and placed before it is activated, so that it does not appear where it last
            // stood.
            agent->Owner()->SetForward(Owner()->Forward());
            agent->Owner()->SetPosition(spawnTransform->Position());
            agent->Owner()->SetActive(true);
        }
    }
}

ENGINE_DESCRIBE(DespawnerTile) {
    ENGINE_FIELD(releaseVFXDelay);
}

// Gives null for an empty cell, another kind of tile, or a despawner that is switched off, as a
// KeyTile does to its block on opening it.
Ref<DespawnerTile> DespawnerTile::BlockAt(GridKey key) {
    const auto despawner = TileMap::At(key).As<DespawnerTile>();
    return despawner && despawner->IsActive() ? despawner : nullptr;
}

void DespawnerTile::OnCreated() {
    Base::OnCreated();
    effectsManager = Engine::Scenes::Find<VisualEffectsManager>();
    crowdController = FindRequired<CrowdController>(this);
}

void DespawnerTile::OnTileEnter(const Ref<Character>& agent) {
    if (!agent || !IsActive() || !crowdController)
        return;
    if (effectsManager)
        effectsManager->PlayDespawn(*agent, releaseVFXDelay);
    crowdController->RemoveAgent(agent);
}

ENGINE_DESCRIBE(PortalTile) {
    ENGINE_FIELD(requiredColor);
    ENGINE_FIELD(portalOutro);
    ENGINE_FIELD(teleportVFX);
}

void PortalTile::OnCreated() {
    Base::OnCreated();
    crowdController = FindRequired<CrowdController>(this);
    if (!portalOutro)
        ReportFault(this, "has no exit");
}

// Also guards the pointers that OnTileEnter and Animate use unchecked. An agent of another colour
// is left alone.
bool PortalTile::Takes(const Ref<Character>& agent) const {
    return agent && portalOutro && crowdController && Accepts(requiredColor, agent->ColorID());
}

void PortalTile::OnTileBorderEnter(const Ref<Character>& agent, Vec3 shrinkScale) {
    if (Takes(agent))
        Animate(agent, *Owner(), shrinkScale);
}

void PortalTile::OnTileEnter(const Ref<Character>& agent) {
    if (!Takes(agent))
        return;
    // The jump lies between pause and resume, so the controller takes the agent up again at the
    // exit.
    crowdController->PauseAgent(agent);
    agent->Owner()->SetPosition(portalOutro->Owner()->Position());
    crowdController->ResumeAgent(agent);
    Animate(agent, *portalOutro->Owner(), Math::One);
}

void PortalTile::Animate(const Ref<Character>& agent, const SceneObject& end, Vec3 scale) {
    PlayAt(teleportVFX, end.Position());
    // The time to walk from a cell's border to its centre: at a speed of 2 it is 0.25 seconds. The
    // blend starts from the present scale, so growth at the exit carries on from wherever the
    // shrinking got to.
    const float halfCellSeconds = 0.5f / crowdController->CrowdSpeed();
    const Ref<SceneObject> body = agent->Owner();
    agent->StartRoutine(
        Blend(body->LocalScale(), scale, halfCellSeconds, [body](Vec3 now) { body->SetLocalScale(now); }));
}

ENGINE_DESCRIBE(FixedCommandTile) {
    ENGINE_FIELD(fixedCommandObject);
}

void FixedCommandTile::OnCreated() {
    Base::OnCreated();
    SetCommand(fixedCommandObject);
}

}
