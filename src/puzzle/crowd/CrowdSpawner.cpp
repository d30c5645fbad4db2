/*
 * Keeps one pool of agents for each colour and hands them out along the section's list of colours,
 * starting over at its end. The place in that list is saved with each hand-out in that order, so
 * that a resumed section continues the sequence. Taking and returning both involve the crowd
 * controller: a hand-out registers the agent there, and a removal there comes back here to free
 * the unit. Each hand-out also raises an event, on which the animating component shifts the new
 * agent's animation.
 */
#include "puzzle/crowd/CrowdSpawner.h"

#include "core/saving/PavroSaveSystem.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/flow/LevelManager.h"

namespace PavroKit::Puzzle {

namespace {

/// Where the running level's section is in its order of colours, so that a resumed one goes on with it.
constexpr std::string_view nextColorKey = "LATEST_LEVEL_SECTION_NEXT_COLOR";

}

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
        // The first template of a colour gets the pool. An empty entry or a later one of the same
        // colour is passed over, and the loop goes on.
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
    // After a won section and on a retry; a lost one may still go on with extra time.
    LevelManager::OnLevelConcluded().Add(this, [] { PavroSaveSystem::DeleteKey(nextColorKey); });
}

void CrowdSpawner::OnDisabled() {
    LevelManager::OnSectionStart().Remove(this);
    LevelManager::OnLevelConcluded().Remove(this);
}

void CrowdSpawner::OnSectionStart() {
    const Ref<LevelSection>& section = levelManager->CurrentLevelSection();
    curLevelCharacterColors = section->CharacterColors();
    if (std::erase_if(curLevelCharacterColors,
                      [this](const auto& color) { return !characterPoolByColorID.contains(color); }))
        ReportFault(section.Get(), "names a colour that has no agent");
    // A section begins with its first colour, unless it is resumed.
    const int next = PavroSaveSystem::LoadInt(nextColorKey);
    // Checked after the colours without a pool are gone, so that the index fits the list that is
    // left: with 3 colours a saved 2 goes on at the third, while a saved 3 begins again at 0.
    nextAgentIndex = next > 0 && next < std::ssize(curLevelCharacterColors) ? next : 0;
}

Ref<Character> CrowdSpawner::RequestAgent(bool activateUnit) {
    if (curLevelCharacterColors.empty() || !crowdController)
        return nullptr;
    const Ref<Character> agent = HandOut(curLevelCharacterColors[nextAgentIndex], activateUnit);
    // With 3 colours, index 2 moves on to (2 + 1) % 3 = 0. The index is saved once advanced, so
    // that a resumed section does not serve this colour again.
    nextAgentIndex = (nextAgentIndex + 1) % curLevelCharacterColors.size();
    PavroSaveSystem::SaveInt(nextColorKey, static_cast<int>(nextAgentIndex));
    return agent;
}

// Leaves the index and its save entry alone, so that bringing back a crowd does not shift the
// order. The lookup comes first because the subscript in HandOut would create an empty pool for an
// unknown colour.
Ref<Character> CrowdSpawner::RequestAgent(const Ref<ColorID>& color) {
    return crowdController && characterPoolByColorID.contains(color) ? HandOut(color, false) : nullptr;
}

Ref<Character> CrowdSpawner::HandOut(const Ref<ColorID>& color, bool activateUnit) {
    DynamicPool<Character>& pool = characterPoolByColorID[color];
    // The controller's removal ends in ReleaseAgent, which frees the unit before the request
    // below: at a limit of 10, the eleventh agent of a colour takes the first off the board. The
    // emptiness test matters at a limit of 0, where the size test alone would let an empty list's
    // front be read.
    if (const auto& spawned = pool.GetAllTakenUnits(); !spawned.empty() && std::ssize(spawned) >= maxAgentsPerColor)
        crowdController->RemoveAgent(spawned.front());

    const Ref<Character> agent = pool.RequestUnit(nullptr, activateUnit);
    crowdController->AddAgent(agent);
    // Raised only once the unit is taken, since the animating listener looks the agent up among
    // the taken units.
    onAgentRequest.Raise(agent->Owner());
    return agent;
}

void CrowdSpawner::ReleaseAgent(const Ref<Character>& agent) {
    // Removal stops the agent's routines and can cut a smooth turn short; the visual child would
    // carry that angle into its next use.
    if (const Ref<SceneObject>& visual = agent->CharacterTransform())
        visual->SetLocalRotation(Math::Identity);
    characterPoolByColorID[agent->ColorID()].ReleaseUnit(agent);
}

// Searches the taken units only, so an agent already back in its pool gives null, on which the
// controller's RemoveAgent returns without effect.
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
