#include "puzzle/crowd/CrowdController.h"

#include "puzzle/crowd/CrowdSpawner.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/SpecialTiles.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(CrowdController) {
    ENGINE_FIELD(crowdSpeed);
    ENGINE_FIELD(agentBlockTileThreshold);
}

void CrowdController::OnEnabled() {
    LevelManager::OnSectionConcluded().Add(this, &CrowdController::OnSectionConcluded);
    LevelManager::OnLevelCelebrationComplete().Add(this, &CrowdController::DestroyAllAgents);
}

void CrowdController::OnDisabled() {
    LevelManager::OnSectionConcluded().Remove(this);
    LevelManager::OnLevelCelebrationComplete().Remove(this);
}

void CrowdController::OnSectionConcluded(bool won) {
    if (!won)
        DestroyAllAgents();
}

void CrowdController::AddAgent(const Ref<Character>& agent) {
    agent->step.StartTile = agent->Owner()->Position();
    movableAgents.push_back(agent);
    allAgents.push_back(agent);
}

void CrowdController::RemoveAgent(Ref<Character> agent) {
    if (std::erase(allAgents, agent) == 0 || !agent)
        return;
    std::erase(movableAgents, agent);
    agent->StopAllRoutines();
    agent->Owner()->SetLocalScale(Math::One);
    agent->step = {};
    if (const Ref<CrowdSpawner>& spawner = CrowdSpawner::Instance())
        spawner->ReleaseAgent(agent);
}

void CrowdController::DestroyAllAgents() {
    while (!allAgents.empty())
        RemoveAgent(allAgents.back());
}

void CrowdController::PauseAgent(const Ref<Character>& agent) {
    std::erase(movableAgents, agent);
}

void CrowdController::ResumeAgent(const Ref<Character>& agent) {
    if (!agent || std::ranges::find(allAgents, agent) == allAgents.end())
        return;
    StartNextTile(agent);
    movableAgents.push_back(agent);
}

void CrowdController::FrameUpdate() {
    // Tiles change the list during the pass. The agent behind a removed one waits for the next frame.
    for (std::size_t i = 0; i < movableAgents.size(); ++i) {
        const Ref<Character> agent = movableAgents[i];
        agent->step.IsMoving ? AdvanceMovement(agent) : StartNextTile(agent);
    }
}

void CrowdController::StartNextTile(const Ref<Character>& agent) {
    const Vec3 position = agent->Owner()->Position();
    const GridKey target = ToGridKey(position + agent->Owner()->Forward());
    agent->step = {.IsMoving = true,
                   .StartTile = position,
                   .TargetTile = target,
                   .NextTileIsBlock = DespawnerTile::BlockAt(target) != nullptr};
}

void CrowdController::AdvanceMovement(const Ref<Character>& agent) {
    Character::Step& step = agent->step;
    const Vec3 target(step.TargetTile);
    step.MoveProgress =
        Math::Clamp01(step.MoveProgress + crowdSpeed * Time::Delta() / Math::Distance(step.StartTile, target));
    const bool arrived = step.MoveProgress >= 1;
    agent->Owner()->SetPosition(arrived ? target : Math::Lerp(step.StartTile, target, step.MoveProgress));

    const Ref<Tile> tile = TileMap::At(step.TargetTile);
    const bool blocked = step.NextTileIsBlock && step.MoveProgress >= agentBlockTileThreshold;
    if (!blocked && step.MoveProgress >= 0.5f && !std::exchange(step.TriggeredTileBorderEnter, true) && tile)
        tile->OnTileBorderEnter(agent);
    if (blocked || arrived) {
        step.IsMoving = false;
        if (tile)
            tile->OnTileEnter(agent);
    }
}

ENGINE_DESCRIBE(DespawnerTrigger) {
    ENGINE_FIELD(layerMask);
}

void DespawnerTrigger::OnCreated() {
    crowdSpawner = FindRequired<CrowdSpawner>(this);
    crowdController = FindRequired<CrowdController>(this);
}

void DespawnerTrigger::OnTriggerEntered(const Ref<Engine::Collider>& other) {
    if (crowdSpawner && crowdController && layerMask.Contains(other->Owner()->Layer()))
        crowdController->RemoveAgent(crowdSpawner->GetAgentCharacterByTransform(other->Owner()));
}

}
