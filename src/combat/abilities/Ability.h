#pragma once

#include "combat/abilities/AbilityProperties.h"
#include "core/assets/IInstanceableScriptableObject.h"
#include "core/assets/InstanceKeys.h"
#include "core/graph/blackboard/BlackboardCollection.h"
#include "core/graph/nodes/BTNode.h"

namespace Engine {
class Sprite;
}

namespace PavroKit::CharacterControls {

class AbilityNode;
class ActiveAbilityNode;
class CharacterAbilities;
class PassiveAbilityNode;

/// Something a character can do: a graph whose passive root runs from the moment it is equipped and whose active root
/// runs when it is performed, with a level and rechargeable charges. A character runs its own instance of the asset.
class Ability : public DataAsset,
                public IInstanceableScriptableObject,
                public IBTNodesContainer<AbilityNode>,
                public IGraphBlackboardContainer {
    ENGINE_TYPE(Ability, DataAsset);

public:
    /// A holder lists an instance by its asset's name, "Shield_1-A", and the name need not be the id that the key
    /// holds. Before the assets are loaded, any record with the same number stands for it.
    static std::string ListedByNumber(std::string_view instanceID);
    static constexpr InstanceKeys::Form levelKey{"", "_Ability_Level", &ListedByNumber};

    Event<> OnStartedCooldown;
    /// A charge has come back.
    Event<> OnFinishedCooldown;
    Event<> OnPerformed;
    Event<int> OnLevelChange;
    Event<>& OnFinishedPassiveEffect() { return onFinishedPassiveEffect; }

    // Identity

    const std::string& ID() const { return isInstance ? instanceID : id; }
    /// The asset that an instance was made from, and an asset itself.
    Ref<Ability> OriginalAbility() const;
    Ref<Ability> CreateInstance(int number = nextFreeNumber);
    Ref<Ability> GetOrCreateInstance();
    bool HasKeyword(std::string_view keyword) const;

    int InstanceNumber() const override { return instanceNumber; }
    void SetInstanceNumber(int number) override { instanceNumber = number; }
    const std::string& InstanceID() const override { return instanceID; }
    void SetInstanceID(std::string newID) override { instanceID = std::move(newID); }
    const std::string& OriginalID() const override { return id; }
    bool IsInstance() const override { return isInstance; }
    void SetIsInstance(bool value) override { isInstance = value; }
    Ref<DataAsset> OriginalScriptableObject() const override { return OriginalAbility(); }
    void SetOriginalScriptableObject(Ref<DataAsset> original) override { originalAbility = original.As<Ability>(); }

    // Presentation. A level of 0 or less is the current one, and a level past the end of a list uses its last entry.

    std::string GetDisplayName(int atLevel = 0) const;
    std::string GetDescription(int atLevel = 0) const;
    bool HasIcon() const { return !iconPerLevel.empty(); }
    /// Icons stay loaded until every caller has released them.
    void LoadIcons();
    Ref<Engine::Sprite> GetLoadedIcon(int atLevel = 0) const;
    void ReleaseIcons();

    /// Shows the effect before it runs, with the initializers and upgradeable properties of this ability.
    const Ref<Ability>& PreviewAbility();
    bool InitializedPreviewAbility() const { return initializedPreviewAbility; }

    // Level

    int Level() const { return level; }
    /// Saves it, and brings the upgradeable properties in line.
    void SetLevel(int newLevel);
    void IncreaseLevel() { SetLevel(level + 1); }

    // Performing

    /// The active root starts with the next physics step. `onFinishedPerforming` gets true when it ran to its end,
    /// whatever its result, and false when the call is refused or the performance is cut short.
    bool Perform(const Callback<>& onStartedPerforming = nullptr, Callback<bool> onFinishedPerforming = nullptr);
    void StopPerforming();
    void StartCooldown();

    bool HasCooldown() const { return hasCooldown; }
    bool IsOnCooldown() const { return isOnCooldown; }
    int TotalCharges() const { return chargesCount; }
    int RemainingCharges() const { return curCharges; }
    float Cooldown() const { return cooldown; }
    float RemainingCooldown() const { return curCooldown; }

    // The life of an instance, which its container drives

    /// Again for every new host.
    void InitializeInstance(const Ref<CharacterControls::CharacterAbilities>& host, const Ref<PavroActor>& hostActor);
    void EquippedFirstTime();
    void EquippedAfterLoad();
    void Equipped() { OnEquip(); }
    void Unequipped() { OnUnequip(); }
    void ApplySystemObjectInitializers();
    /// Also steps the passive root once, so that its effect starts at once.
    void Activate();
    void Deactivate();
    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    /// One physics step of both roots.
    void Tick();

    const Ref<CharacterControls::CharacterAbilities>& CharacterAbilities() const { return characterAbilities; }
    const Ref<PavroActor>& Actor() const { return actor; }
    bool IsActive() const { return isActive; }
    bool IsPaused() const { return isPaused; }

    // The graph

    std::span<AbilityNode* const> Nodes() override { return nodes; }
    AbilityNode* PassiveNode() override;
    AbilityNode* ActiveNode() override;
    AbilityNode* RootNode() override { return nullptr; }
    bool HasPassiveEffect() const;
    GraphBlackboard& Blackboard() override { return blackboard; }
    /// Its own blackboard and those of its host; none before it is initialized.
    const PavroKit::BlackboardCollection* BlackboardCollection() const { return blackboardCollection.get(); }

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

    virtual void OnInitialize() {}
    virtual void OnEquipFirstTime() {}
    virtual void OnEquipAfterLoad() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

private:
    template <class Entry>
    Entry EntryAtLevel(const std::vector<Entry>& entries, int atLevel) const;
    std::string LevelKey() const { return levelKey.Of(instanceID); }
    void EvaluateLevel();
    void UpdatePassiveEffect();
    void UnloadIcons();
    void InitializeGraph();
    void FinishPerforming(bool ranToItsEnd);
    Routine Recharge();
    void EndCooldown();

    std::string id;
    std::vector<std::string> displayNamePerLevel;
    std::vector<std::string> descriptionPerLevel;
    std::vector<PavroAsset<Engine::Sprite>> iconPerLevel;
    std::vector<PavroString> keywords;
    bool hasCooldown = false;
    int chargesCount = 1;
    /// Game seconds for one charge to come back.
    float cooldown = 0;
    AbilityAssetsContainer associatedAssets;
    AbilitySystemObjectInitiailzersContainer systemObjectInitializers;
    AbilityUpgradeablePropertiesContainer upgradeablePropertiesContainer;
    Ref<Ability> previewAbility;
    std::shared_ptr<PassiveAbilityNode> passiveNode;
    std::shared_ptr<ActiveAbilityNode> activeNode;
    GraphBlackboard blackboard;
    Event<> onFinishedPassiveEffect;

    bool isInstance = false;
    int instanceNumber = 0;
    std::string instanceID;
    Ref<Ability> originalAbility;
    std::set<std::string, std::less<>> keywordsHashSet;
    std::vector<Ref<Engine::Sprite>> loadedIconPerLevel;
    int iconRequesters = 0;
    bool initializedPreviewAbility = false;

    Ref<CharacterControls::CharacterAbilities> characterAbilities;
    Ref<PavroActor> actor;
    std::vector<AbilityNode*> nodes;
    std::unique_ptr<PavroKit::BlackboardCollection> blackboardCollection;
    int level = 1;
    bool isActive = false;
    bool isPaused = false;
    bool isPassiveActive = false;

    bool isPerforming = false;
    int finishedPerformances = 0;
    Callback<bool> onFinishedActiveEffect;

    bool isOnCooldown = false;
    float curCooldown = 0;
    int curCharges = 0;
    RoutineHandle coolingDownEnum;
};

}
