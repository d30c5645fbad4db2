/*
 * Runs one ability: its two graph roots, its level, and its charges with their cooldown.
 * InitializeInstance binds an instance to a host and has to come before Activate, Tick and
 * Perform, which rely on the host, the blackboards and the initialized nodes. Perform only marks
 * the performance as begun and takes a charge; Tick then updates the active root until it stops
 * running, and FinishPerforming reports the result. Recharging runs as a routine on the host, next
 * to the ticks.
 */
#include "combat/abilities/Ability.h"

#include "combat/abilities/CharacterAbilities.h"
#include "combat/abilities/graph/AbilityBehaviourTree.h"
#include "core/graph/blackboard/ExternalBlackboard.h"
#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/saving/StoredCounter.h"
#include "engine/graphics/Sprite.h"

namespace PavroKit::CharacterControls {

namespace {

constexpr std::string_view logTag = "Ability";

template <class Root>
void EnsureRoot(std::shared_ptr<Root>& root, float x) {
    if (root)
        return;
    root = std::make_shared<Root>();
    root->SetPosition({x, 0, 0, 0});
}

}

ENGINE_DESCRIBE(Ability) {
    type.Menu("Pavro Kit/Character Controls/Abilities/Ability");
    ENGINE_FIELD(id);
    ENGINE_FIELD(displayNamePerLevel);
    ENGINE_FIELD(descriptionPerLevel);
    ENGINE_FIELD(iconPerLevel);
    ENGINE_FIELD(keywords);
    ENGINE_FIELD(hasCooldown);
    ENGINE_FIELD(chargesCount);
    ENGINE_FIELD(cooldown);
    ENGINE_FIELD(associatedAssets);
    ENGINE_FIELD(systemObjectInitializers);
    ENGINE_FIELD(upgradeablePropertiesContainer);
    ENGINE_FIELD(previewAbility);
    ENGINE_FIELD(passiveNode);
    ENGINE_FIELD(activeNode);
    ENGINE_FIELD(blackboard);
    ENGINE_FIELD(onFinishedPassiveEffect);
    ENGINE_FIELD(OnStartedCooldown);
    ENGINE_FIELD(OnFinishedCooldown);
    ENGINE_FIELD(OnPerformed);
    ENGINE_FIELD(OnLevelChange);
}

void Ability::OnEnabled() {
    // From here on both roots exist, which is why the other methods use them without a null check.
    EnsureRoot(activeNode, -150);
    EnsureRoot(passiveNode, 150);
    activeNode->CollectNodes(nodes);
    passiveNode->CollectNodes(nodes);

    // HasKeyword asks the original asset, so a clone can leave its own set empty.
    if (Name().find("(Clone)") == std::string::npos)
        for (const PavroString& keyword : keywords)
            keywordsHashSet.insert(keyword.Value());
    // LoadIcons writes through this vector's begin iterator and needs an entry for every icon.
    loadedIconPerLevel.resize(iconPerLevel.size());
    if (id.empty())
        PavroDebugger::Log(logTag, "Ability ID can't be empty", LogType::Error, this);
}

// "Shield_1" gives "_1-". The dash keeps number 1 from matching a record of number 12, such as
// "Shield_12-A". An id without an underscore gives an empty text.
std::string Ability::ListedByNumber(std::string_view instanceID) {
    const std::size_t separator = instanceID.rfind('_');
    return separator != instanceID.npos ? fmt::format("{}-", instanceID.substr(separator)) : std::string();
}

void Ability::OnDestroyed() {
    // A holder lists it by its name, which an instance shares with its asset.
    if (isInstance && !InstanceKeys::IsNamed(instanceID) &&
        !InstanceKeys::IsNamed(fmt::format("{}_{}-", Name(), instanceNumber)))
        PavroSaveSystem::DeleteKey(LevelKey());
    // The routine belongs to the host and would otherwise go on using this instance.
    coolingDownEnum.Stop();
    for (AbilityNode* node : nodes)
        node->OnDestroyed();
    for (const auto& module : associatedAssets.modules)
        module->ReleaseAsset();
    UnloadIcons();
    for (const auto& property : upgradeablePropertiesContainer.upgradeableProperties)
        property->Destroy();
}

Ref<Ability> Ability::OriginalAbility() const {
    return originalAbility ? originalAbility : const_cast<Ability*>(this);
}

Ref<Ability> Ability::CreateInstance(int number) {
    return IInstanceableScriptableObject::CreateInstance(number).As<Ability>();
}

Ref<Ability> Ability::GetOrCreateInstance() {
    return isInstance ? this : CreateInstance();
}

bool Ability::HasKeyword(std::string_view keyword) const {
    return OriginalAbility()->keywordsHashSet.contains(keyword);
}

template <class Entry>
Entry Ability::EntryAtLevel(const std::vector<Entry>& entries, int atLevel) const {
    if (entries.empty()) {
        PavroDebugger::Log(logTag, "A per-level list that is read needs at least one entry.", LogType::Error, this);
        return {};
    }
    // With three entries, level 2 reads index 1, and level 5 is clamped to 3 and reads index 2.
    // The list can't be empty here, as std::clamp needs an upper bound no lower than 1.
    return entries[std::clamp(atLevel > 0 ? atLevel : level, 1, static_cast<int>(entries.size())) - 1];
}

std::string Ability::GetDisplayName(int atLevel) const {
    return EntryAtLevel(displayNamePerLevel, atLevel);
}

std::string Ability::GetDescription(int atLevel) const {
    return EntryAtLevel(descriptionPerLevel, atLevel);
}

Ref<Engine::Sprite> Ability::GetLoadedIcon(int atLevel) const {
    return EntryAtLevel(loadedIconPerLevel, atLevel);
}

void Ability::LoadIcons() {
    if (iconRequesters++ == 0)
        std::ranges::transform(iconPerLevel, loadedIconPerLevel.begin(), &PavroAsset<Engine::Sprite>::Load);
}

void Ability::ReleaseIcons() {
    if (--iconRequesters <= 0)
        UnloadIcons();
}

void Ability::UnloadIcons() {
    // Reset here so that a surplus release can't leave the count negative, which would keep the
    // next LoadIcons from loading.
    iconRequesters = 0;
    std::ranges::fill(loadedIconPerLevel, nullptr);
    std::ranges::for_each(iconPerLevel, &PavroAsset<Engine::Sprite>::Release);
}

const Ref<Ability>& Ability::PreviewAbility() {
    Ability& asset = *OriginalAbility();
    // The flag sits on the asset, so its instances share a single hand-over.
    if (!std::exchange(asset.initializedPreviewAbility, true) && asset.previewAbility) {
        asset.previewAbility->systemObjectInitializers = asset.systemObjectInitializers;
        asset.previewAbility->upgradeablePropertiesContainer = asset.upgradeablePropertiesContainer;
    }
    return previewAbility;
}

void Ability::SetLevel(int newLevel) {
    if (std::exchange(level, newLevel) == newLevel)
        return;
    PavroSaveSystem::SaveInt(LevelKey(), level);
    EvaluateLevel();
}

void Ability::EvaluateLevel() {
    // The properties change before the event, so listeners see the values of the new level.
    for (const auto& property : upgradeablePropertiesContainer.upgradeableProperties)
        property->UpdateValue(level);
    OnLevelChange.Raise(level);
}

bool Ability::Perform(const Callback<>& onStartedPerforming, Callback<bool> onFinishedPerforming) {
    // A refused call takes no charge and reports false at once. Charges count only for an ability
    // with a cooldown.
    if (isPerforming || (hasCooldown && curCharges < 1) || activeNode->Children().empty()) {
        onFinishedPerforming(false);
        return false;
    }

    onFinishedActiveEffect = std::move(onFinishedPerforming);
    // Set before the callbacks, so that a handler that calls Perform again is refused and one that
    // calls StopPerforming takes effect.
    isPerforming = true;
    if (hasCooldown) {
        --curCharges;
        if (!isOnCooldown)
            StartCooldown();
    }
    onStartedPerforming();
    OnPerformed.Raise();
    return true;
}

void Ability::StopPerforming() {
    // The flag falls before the reset, so a nested stop returns here and the end is reported once.
    if (!std::exchange(isPerforming, false))
        return;
    activeNode->Reset();
    FinishPerforming(false);
}

void Ability::FinishPerforming(bool ranToItsEnd) {
    isPerforming = false;
    ++finishedPerformances;
    // Taken out of the member before it is called, because the callback may start a new
    // performance that stores its own.
    std::exchange(onFinishedActiveEffect, nullptr)(ranToItsEnd);
}

void Ability::StartCooldown() {
    OnStartedCooldown.Raise();
    isOnCooldown = true;
    coolingDownEnum.Stop();
    coolingDownEnum = characterAbilities->StartRoutine(Recharge());
}

Routine Ability::Recharge() {
    const float endTime = Time::Now() + cooldown;
    while (Time::Now() < endTime) {
        curCooldown = endTime - Time::Now();
        co_await Engine::NextFrame();
    }
    curCooldown = 0;
    // Dropped first, because EndCooldown may start the next cooldown, which stops whatever this
    // handle refers to, and that would be this very routine.
    coolingDownEnum = {};
    EndCooldown();
}

void Ability::EndCooldown() {
    isOnCooldown = false;
    ++curCharges;
    OnFinishedCooldown.Raise();
    // Charges come back one after another. With 3 charges, two quick performances leave 1 and
    // share one running cooldown; its end gives 2 and starts another, whose end gives 3 and starts
    // none.
    if (curCharges < chargesCount)
        StartCooldown();
}

void Ability::InitializeInstance(const Ref<CharacterControls::CharacterAbilities>& host,
                                 const Ref<PavroActor>& hostActor) {
    characterAbilities = host;
    actor = hostActor;
    // This is the one place that turns the passive effect on. After a Deactivate, Activate alone
    // doesn't bring it back.
    isPassiveActive = HasPassiveEffect();
    level = StoredCounter(PavroSaveSystem::LoadInt(LevelKey(), 1));

    blackboard.Initialize();
    for (const auto& property : upgradeablePropertiesContainer.upgradeableProperties)
        property->Initialize(*this, actor, blackboard);

    // The nodes look at the previous host's collection until they are initialized again, and tell the two apart by
    // their addresses.
    const auto previous = std::exchange(blackboardCollection, std::make_unique<PavroKit::BlackboardCollection>());
    blackboardCollection->SetDependencies(actor);
    blackboardCollection->SetInternalBlackboard(&blackboard);
    EvaluateLevel();
    for (const Ref<ExternalBlackboard>& external : host->ExternalBlackboards())
        if (external)
            blackboardCollection->AddExternalBlackboard(external->Blackboard());

    // A new host starts with full charges. The old routine ran on the previous host and is stopped
    // first.
    if (hasCooldown) {
        coolingDownEnum.Stop();
        isOnCooldown = false;
        curCooldown = 0;
        curCharges = chargesCount;
    }
    for (const auto& module : associatedAssets.modules)
        module->LoadAsset(*this);

    // The graph comes after the blackboards, level and assets, since its nodes are handed the
    // whole ability.
    InitializeGraph();
    OnInitialize();
}

void Ability::InitializeGraph() {
    SubBehaviourTreeTaskNode::CloneAllAmong(nodes);
    for (AbilityNode* node : nodes)
        node->Initialize(*this);
    // A second pass, so that every node in the list has been initialized before the first
    // LateInitialize.
    for (AbilityNode* node : nodes)
        node->LateInitialize();
}

void Ability::EquippedFirstTime() {
    OnEquipFirstTime();
    Equipped();
}

void Ability::EquippedAfterLoad() {
    OnEquipAfterLoad();
    Equipped();
}

void Ability::ApplySystemObjectInitializers() {
    for (const auto& initializer : systemObjectInitializers.initializers)
        initializer->Apply(blackboard);
}

void Ability::Activate() {
    isPaused = false;
    isActive = true;
    OnActivate();
    // The passive effect starts with the instance rather than at the next physics step, which a frozen game does not
    // take: what an item bought or given back in the shop adds to a stat is there while the shop shows.
    Engine::Guarded(this, [this] { UpdatePassiveEffect(); });
}

void Ability::Deactivate() {
    isActive = false;
    // Clearing the flag before the reset tells an UpdatePassiveEffect in progress that the effect
    // was cut, and it then raises no finish event.
    if (std::exchange(isPassiveActive, false))
        passiveNode->Reset();
    StopPerforming();
    OnDeactivate();
}

void Ability::Tick() {
    UpdatePassiveEffect();

    // The flag alone is not enough: an update may stop this performance and begin another, which
    // sets isPerforming again. The count has then moved, say from 4 to 5, and the old root result
    // doesn't finish the new performance.
    const int finishedBefore = finishedPerformances;
    if (isPerforming && activeNode->Update() != BTNodeState::Running && finishedPerformances == finishedBefore)
        FinishPerforming(true);
}

void Ability::UpdatePassiveEffect() {
    // Either root may be cut from inside its own update, and has then been dealt with.
    if (isPassiveActive && passiveNode->Update() != BTNodeState::Running && std::exchange(isPassiveActive, false))
        onFinishedPassiveEffect.Raise();
}

AbilityNode* Ability::PassiveNode() {
    return passiveNode.get();
}

AbilityNode* Ability::ActiveNode() {
    return activeNode.get();
}

bool Ability::HasPassiveEffect() const {
    // A passive root without children is not updated and so raises no finish event.
    return !passiveNode->Children().empty();
}

}
