#include "puzzle/crowd/CrowdController.h"

#include "core/saving/PavroSaveSystem.h"
#include "engine/content/Resources.h"
#include "puzzle/commands/CommandsHandler.h"
#include "puzzle/commands/JumpCommand.h"
#include "puzzle/crowd/CrowdSpawner.h"
#include "puzzle/crowd/KeptAgent.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/SpecialTiles.h"

namespace PavroKit::Puzzle {

namespace {

/// Each agent of the running section, by a number that grows in the order of spawning.
constexpr std::string_view keptAgentPrefix = "LATEST_LEVEL_SECTION_AGENT_";
/// The number that the next agent would get, beside them.
constexpr std::string_view agentCountKey = "LATEST_LEVEL_SECTION_AGENTS";

std::string KeyOf(int number) {
    return fmt::format("{}{}", keptAgentPrefix, number);
}

/// The entries of the agents that the save keeps, in the order in which they spawned.
std::vector<std::string> KeptKeys() {
    std::vector<std::string> keys;
    for (int number = 0, count = PavroSaveSystem::LoadInt(agentCountKey); number < count; ++number)
        if (std::string key = KeyOf(number); PavroSaveSystem::HasKey(key))
            keys.push_back(std::move(key));
    return keys;
}

}

ENGINE_DESCRIBE(CrowdController) {
    ENGINE_FIELD(crowdSpeed);
    ENGINE_FIELD(agentBlockTileThreshold);
}

void CrowdController::OnCreated() {
    SetInstance(this);
    levelManager = Engine::Scenes::Find<LevelManager>();
}

void CrowdController::OnEnabled() {
    LevelManager::OnSectionStart().Add(this, [this] { restorePending = true; });
    LevelManager::OnSectionConcluded().Add(this, &CrowdController::OnSectionConcluded);
    LevelManager::OnLevelCelebrationComplete().Add(this, &CrowdController::DestroyAllAgents);
}

void CrowdController::OnDisabled() {
    LevelManager::OnSectionStart().Remove(this);
    LevelManager::OnSectionConcluded().Remove(this);
    LevelManager::OnLevelCelebrationComplete().Remove(this);
}

void CrowdController::OnSectionConcluded(bool won) {
    // A won section's crowd walks on through the celebration, which a relaunch does not play again.
    for (const Ref<Character>& agent : allAgents)
        Forget(agent);
    // The clock can end a resumed section in its first frame, before the pass has brought back the crowd that the save
    // keeps: that crowd goes with the loss, and so do its entries.
    if (std::exchange(restorePending, false))
        for (const std::string& key : KeptKeys())
            PavroSaveSystem::DeleteKey(key);
    PavroSaveSystem::DeleteKey(agentCountKey);
    if (!won)
        DestroyAllAgents();
}

double CrowdController::Clock() const {
    return levelManager ? levelManager->SectionClock() : Time::PreciseNow();
}

bool CrowdController::IsKeeping() const {
    return levelManager && levelManager->IsLevelInProgress();
}

void CrowdController::AddAgent(const Ref<Character>& agent) {
    agent->step.StartTile = agent->Owner()->Position();
    movableAgents.push_back(agent);
    allAgents.push_back(agent);
    entries[agent] = {nextNumber++, nextQueued++};
    if (IsKeeping())
        PavroSaveSystem::SaveInt(agentCountKey, nextNumber);
    // Placed by its spawner after this call, and kept as it stands at the end of the frame.
    Changed(agent);
}

void CrowdController::RemoveAgent(Ref<Character> agent) {
    if (std::erase(allAgents, agent) == 0 || !agent)
        return;
    std::erase(movableAgents, agent);
    Forget(agent);
    entries.erase(agent);
    agent->StopAllRoutines();
    agent->Owner()->SetLocalScale(Math::One);
    agent->step = {};
    agent->flight.reset();
    if (const Ref<CrowdSpawner>& spawner = CrowdSpawner::Instance())
        spawner->ReleaseAgent(agent);
}

void CrowdController::Changed(const Ref<Character>& agent) {
    if (std::ranges::find(changed, agent) == changed.end())
        changed.push_back(agent);
}

void CrowdController::Forget(const Ref<Character>& agent) {
    if (const auto entry = entries.find(agent); entry != entries.end())
        PavroSaveSystem::DeleteKey(KeyOf(entry->second.number));
}

void CrowdController::LateFrameUpdate() {
    // Where the routines of this frame would have taken them.
    for (const auto& [agent, command, elapsed, obstruction] : std::exchange(jumpsToTakeUp, {}))
        if (agent && std::ranges::find(allAgents, agent) != allAgents.end())
            command->TakeUp(agent, elapsed, obstruction);
    // Once a frame at most, for the few agents that began a step, reached a cell or took off in it.
    if (IsKeeping())
        for (const Ref<Character>& agent : changed)
            if (const auto entry = entries.find(agent); agent && entry != entries.end())
                PavroSaveSystem::SaveString(KeyOf(entry->second.number),
                                            KeptAgent::Of(*agent, entry->second.queued, Clock()).ToText());
    changed.clear();
}

void CrowdController::RestoreCrowd() {
    const std::vector<std::string> keys = KeptKeys();
    if (keys.empty())
        return;

    // The agents that reach a pad in this frame find it there.
    if (const Ref<CommandsHandler> handler = Engine::Scenes::Find<CommandsHandler>())
        handler->PlaceResumedPads();
    // They come back in the order in which they spawned, under new numbers, which the end of this frame writes.
    std::unordered_map<Ref<Character>, int> queued;
    for (const std::string& key : keys) {
        const auto kept = KeptAgent::Parse(PavroSaveSystem::LoadString(key));
        PavroSaveSystem::DeleteKey(key);
        if (const Ref<Character> agent = kept ? Restore(*kept) : nullptr)
            queued[agent] = kept->queued;
    }
    // And the walkers in the order in which they joined.
    std::ranges::stable_sort(movableAgents, {}, [&](const auto& agent) { return queued[agent]; });
    for (const Ref<Character>& agent : movableAgents)
        entries[agent].queued = nextQueued++;
}

Ref<Character> CrowdController::Restore(const KeptAgent& kept) {
    const Ref<CrowdSpawner>& spawner = CrowdSpawner::Instance();
    const auto color = Engine::Resources::Load<ColorID>(kept.color);
    const Ref<Character> agent = spawner && color ? spawner->RequestAgent(color) : nullptr;
    if (!agent)
        return nullptr;

    // As the last frame that the save kept left it, for this frame's pass to take it on.
    SceneObject& body = *agent->Owner();
    body.SetForward(kept.forward);
    body.SetPosition(kept.position);
    body.SetActive(true);
    switch (kept.motion) {
    case KeptAgent::Motion::Standing: break;
    case KeptAgent::Motion::Walking: {
        const Vec3 target(kept.target);
        const float distance = Math::Distance(kept.position, target);
        const float walked = crowdSpeed * std::max(static_cast<float>(Clock() - Time::Delta() - kept.at), 0.f);
        const float progress = distance > 0 ? Math::Clamp01(kept.progress + walked / distance) : 1;
        agent->step = {.IsMoving = true,
                       .StartTile = kept.position,
                       .TargetTile = kept.target,
                       .MoveProgress = progress,
                       .NextTileIsBlock = kept.blocked};
        agent->step.TriggeredTileBorderEnter = HasWalked(agent->step, distance, 0.5f);
        body.SetPosition(Math::Lerp(kept.position, target, progress));
        // Only a portal hears it, and shrinks the agent again.
        if (const Ref<Tile> tile = TileMap::At(kept.target); tile && agent->step.TriggeredTileBorderEnter)
            tile->OnTileBorderEnter(agent);
        break;
    }
    case KeptAgent::Motion::Jumping:
        // It flies on where this frame's routines would have moved it. Without its command it walks on.
        if (const auto command = Engine::Resources::Load<JumpCommand>(kept.jump)) {
            PauseAgent(agent);
            jumpsToTakeUp.push_back({agent, command,
                                     kept.progress + std::max(static_cast<float>(Clock() - kept.at), 0.f),
                                     kept.obstruction});
        }
        break;
    }
    return agent;
}

void CrowdController::DestroyAllAgents() {
    while (!allAgents.empty())
        RemoveAgent(allAgents.back());
}

void CrowdController::PauseAgent(const Ref<Character>& agent) {
    std::erase(movableAgents, agent);
    Changed(agent);
}

void CrowdController::ResumeAgent(const Ref<Character>& agent) {
    if (!agent || std::ranges::find(allAgents, agent) == allAgents.end())
        return;
    StartNextTile(agent);
    movableAgents.push_back(agent);
    if (const auto entry = entries.find(agent); entry != entries.end())
        entry->second.queued = nextQueued++;
}

void CrowdController::FrameUpdate() {
    if (std::exchange(restorePending, false) && IsKeeping())
        RestoreCrowd();
    // Tiles change the list during the pass. The agent behind a removed one waits for the next frame.
    for (std::size_t i = 0; i < movableAgents.size(); ++i) {
        const Ref<Character> agent = movableAgents[i];
        agent->step.IsMoving ? AdvanceMovement(agent) : StartNextTile(agent);
        if (i < movableAgents.size() && movableAgents[i] != agent)
            Wait(movableAgents[i]);
    }
}

void CrowdController::Wait(const Ref<Character>& agent) {
    // Its step now ends a frame later than the pace from its last record says.
    if (agent->step.IsMoving)
        Changed(agent);
}

void CrowdController::StartNextTile(const Ref<Character>& agent) {
    const Vec3 position = agent->Owner()->Position();
    const GridKey target = ToGridKey(position + agent->Owner()->Forward());
    agent->step = {.IsMoving = true,
                   .StartTile = position,
                   .TargetTile = target,
                   .NextTileIsBlock = DespawnerTile::BlockAt(target) != nullptr};
    Changed(agent);
}

bool CrowdController::HasWalked(const Character::Step& step, float distance, float share) const {
    return distance <= 0 || step.MoveProgress + savedTimeError * crowdSpeed / distance >= share;
}

void CrowdController::AdvanceMovement(const Ref<Character>& agent) {
    Character::Step& step = agent->step;
    const Vec3 target(step.TargetTile);
    const float distance = Math::Distance(step.StartTile, target);
    step.MoveProgress = Math::Clamp01(step.MoveProgress + crowdSpeed * Time::Delta() / distance);
    const bool arrived = HasWalked(step, distance, 1);
    agent->Owner()->SetPosition(arrived ? target : Math::Lerp(step.StartTile, target, step.MoveProgress));

    const Ref<Tile> tile = TileMap::At(step.TargetTile);
    const bool blocked = step.NextTileIsBlock && HasWalked(step, distance, agentBlockTileThreshold);
    if (!blocked && HasWalked(step, distance, 0.5f) && !std::exchange(step.TriggeredTileBorderEnter, true) && tile)
        tile->OnTileBorderEnter(agent);
    if (blocked || arrived) {
        step.IsMoving = false;
        if (tile)
            tile->OnTileEnter(agent);
        // Kept as it stands, turned, taken off, or gone: what a kill now must not count again.
        Changed(agent);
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
