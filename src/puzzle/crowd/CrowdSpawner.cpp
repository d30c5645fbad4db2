#include "puzzle/crowd/CrowdSpawner.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/flow/LevelManager.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(CrowdSpawner) {
    ENGINE_FIELD(agents);
    ENGINE_FIELD(maxAgentsPerColor);
    ENGINE_FIELD(onAgentRequest);
}

void CrowdSpawner::OnCreated() {
    SetInstance(this);
    crowdController = FindRequired<CrowdController>(this);
    levelManager = FindRequired<LevelManager>(this);
    for (const Ref<Character>& original : agents) {
        if (original && !characterPoolByColorID.contains(original->ColorID()))
            AddPool(original);
        else
            ReportFault(this, "lists an empty agent, or two of one colour");
    }
}

void CrowdSpawner::AddPool(const Ref<Character>& original) {
    DynamicPool<Character>& pool = characterPoolByColorID[original->ColorID()];
    original->Owner()->SetActive(false);
    pool.Construct({Engine::Clone(original)});
    original->Owner()->SetActive(true);
    pool.Initialize();
}

void CrowdSpawner::OnEnabled() {
    LevelManager::OnSectionStart().Add(this, &CrowdSpawner::OnSectionStart);
}

void CrowdSpawner::OnDisabled() {
    LevelManager::OnSectionStart().Remove(this);
}

void CrowdSpawner::OnSectionStart() {
    const Ref<LevelSection>& section = levelManager->CurrentLevelSection();
    nextAgentIndex = 0;
    curLevelCharacterColors = section->CharacterColors();
    if (std::erase_if(curLevelCharacterColors,
                      [this](const auto& color) { return !characterPoolByColorID.contains(color); }))
        ReportFault(section.Get(), "names a colour that has no agent");
}

Ref<Character> CrowdSpawner::RequestAgent(bool activateUnit) {
    if (curLevelCharacterColors.empty() || !crowdController)
        return nullptr;

    DynamicPool<Character>& pool = characterPoolByColorID[curLevelCharacterColors[nextAgentIndex]];
    if (const auto& spawned = pool.GetAllTakenUnits(); !spawned.empty() && std::ssize(spawned) >= maxAgentsPerColor)
        crowdController->RemoveAgent(spawned.front());

    const Ref<Character> agent = pool.RequestUnit(nullptr, activateUnit);
    crowdController->AddAgent(agent);
    nextAgentIndex = (nextAgentIndex + 1) % curLevelCharacterColors.size();
    onAgentRequest.Raise(agent->Owner());
    return agent;
}

void CrowdSpawner::ReleaseAgent(const Ref<Character>& agent) {
    if (const Ref<SceneObject>& visual = agent->CharacterTransform())
        visual->SetLocalRotation(Math::Identity);
    characterPoolByColorID[agent->ColorID()].ReleaseUnit(agent);
}

Ref<Character> CrowdSpawner::GetAgentCharacterByTransform(const Ref<SceneObject>& object) const {
    for (const auto& [color, pool] : characterPoolByColorID)
        for (const Ref<Character>& agent : pool.GetAllTakenUnits())
            if (agent->Owner() == object)
                return agent;
    return nullptr;
}

Ref<Engine::Animator> CrowdSpawner::GetAgentAnimatorByTransform(const Ref<SceneObject>& object) const {
    return GetAgentCharacterByTransform(object) ? object->GetComponentInChildren<Engine::Animator>() : nullptr;
}

ENGINE_DESCRIBE(CrowdAnimator) {}

void CrowdAnimator::OnCreated() {
    crowdSpawner = FindRequired<CrowdSpawner>(this);
}

void CrowdAnimator::OnEnabled() {
    if (crowdSpawner)
        crowdSpawner->OnAgentRequest().Add(this, &CrowdAnimator::OnAgentRequest);
}

void CrowdAnimator::OnDisabled() {
    if (crowdSpawner)
        crowdSpawner->OnAgentRequest().Remove(this);
}

void CrowdAnimator::OnAgentRequest(const Ref<SceneObject>& agent) {
    if (const Ref<Engine::Animator> animator = crowdSpawner->GetAgentAnimatorByTransform(agent))
        animator->Play(animator->CurrentState().nameHash, 0, Engine::Random::Value());
}

}
