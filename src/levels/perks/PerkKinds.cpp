/*
 * Carries a perk's level over to the player's abilities, equipment or stats. Each OnApplied looks
 * up the player's part in SceneReferences, gives up if it is absent, and otherwise makes the
 * target match AppliesCount(). It sets the level rather than adding to it, so the same path serves
 * a new take, a perk restored from saved data and a new scene. Abilities and equipment may have to
 * wait until their component is initialized.
 */
#include "levels/perks/PerkKinds.h"

#include "combat/abilities/Ability.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/equipment/CharacterEquipment.h"
#include "combat/items/Equipment.h"
#include "combat/stats/Stat.h"
#include "combat/stats/ValueManipulator.h"
#include "core/logging/PavroDebugger.h"
#include "engine/graphics/Sprite.h"

namespace PavroKit::Roguelike {

namespace {

constexpr std::string_view abilityTag = "Ability Perk";
constexpr std::string_view equipmentTag = "Equipment Perk";

/// Whether the player's component can be used now. If not, the perk is applied again once it can.
template <class PlayerComponent>
bool IsReadyOrAwait(PlayerComponent& component, Perk& perk) {
    // An earlier wait of this perk is dropped first, so two calls before the component is ready
    // don't leave two listeners.
    component.OnInitialized().Remove(&perk);
    if (!component.IsInitialized())
        component.OnInitialized().Add(&perk, [&perk] {
            // A run that ended meanwhile has taken the perk back.
            if (perk.IsApplied())
                perk.PhantomApply();
        });
    return component.IsInitialized();
}

}

ENGINE_DESCRIBE(AbilityPerk) {
    type.Menu("Pavro Kit/Roguelike/Perks/Ability Perk");
    ENGINE_FIELD(ability);
}

void AbilityPerk::OnInitialize() {
    Base::OnInitialize();
    if (!ability)
        PavroDebugger::Log(abilityTag, "The perk has no ability.", LogType::Error, this);
}

std::string AbilityPerk::OfferDisplayName() const {
    // Ability levels are asked for by number, not by a list index: a perk at level 2 is offered
    // with the texts of level 3 and listed with those of level 2.
    return ability ? ability->GetDisplayName(AppliesCount() + 1) : "";
}

std::string AbilityPerk::OfferDescription() const {
    return ability ? ability->GetDescription(AppliesCount() + 1) : "";
}

std::string AbilityPerk::AppliedDisplayName() const {
    return ability ? ability->GetDisplayName(AppliesCount()) : "";
}

std::string AbilityPerk::AppliedDescription() const {
    return ability ? ability->GetDescription(AppliesCount()) : "";
}

Ref<Engine::Sprite> AbilityPerk::IconAt(int level) const {
    ReportUnloadedIcons(abilityTag);
    return ability ? ability->GetLoadedIcon(level) : nullptr;
}

void AbilityPerk::LoadIcons() {
    // The count is still without this request here, so the ability loads its icons only for the
    // first requester.
    if (ability && !HasIconRequesters())
        ability->LoadIcons();
    Base::LoadIcons();
}

void AbilityPerk::ReleaseIcons() {
    // The base lowers the count first, so the check below sees what is left: after two loads, the
    // first release leaves 1 and keeps the icons, the second leaves 0 and frees them.
    Base::ReleaseIcons();
    if (ability && !HasIconRequesters())
        ability->ReleaseIcons();
}

void AbilityPerk::OnApplied() {
    const auto abilities = SceneReferences::PlayerAbilities();
    if (!abilities)
        return PavroDebugger::Log(abilityTag,
                                  "There's no Character Ability component found on the player. Will not work.",
                                  LogType::Info, this);
    // The ability is checked first, so a perk without one never registers a listener.
    if (!ability || !IsReadyOrAwait(*abilities, *this))
        return;

    // A later level only updates the instance that is already equipped. A new one gets its level
    // before Perform, so its first performance runs at the perk's level; if Equip returns null,
    // nothing more happens.
    if (const auto equipped = abilities->TryGetEquippedAbility(ability)) {
        equipped->SetLevel(AppliesCount());
    } else if (const auto instance = abilities->Equip(ability)) {
        instance->SetLevel(AppliesCount());
        instance->Perform();
    }
}

ENGINE_DESCRIBE(EquipmentPerk) {
    type.Menu("Pavro Kit/Roguelike/Perks/Equipment Perk");
    ENGINE_FIELD(equipment);
    ENGINE_FIELD(appliesEffect);
}

void EquipmentPerk::OnInitialize() {
    Base::OnInitialize();
    if (!equipment)
        PavroDebugger::Log(equipmentTag, "The perk has no equipment.", LogType::Error, this);
}

void EquipmentPerk::OnApplied() {
    const auto wearer = SceneReferences::PlayerEquipment();
    if (!wearer)
        return PavroDebugger::Log(equipmentTag,
                                  "There's no Character Equipment component found on the player. Will not work.",
                                  LogType::Info, this);
    if (!equipment || !IsReadyOrAwait(*wearer, *this))
        return;

    // Further levels change the piece already worn instead of equipping another.
    if (equippedEquipment)
        return MatchLevel(*equippedEquipment);

    const auto piece = equipment->GetOrCreateInstance().As<RPG::Equipment>();
    // Matched before Equip, so the piece goes on at the perk's level or rarity.
    MatchLevel(*piece);
    equippedEquipment = wearer->Equip(piece, -1, false);
}

void EquipmentPerk::MatchLevel(RPG::Equipment& piece) const {
    // With DoNothing, neither branch runs and the piece keeps its own level and rarity.
    if (appliesEffect == AppliesEffect::IncreaseLevel)
        piece.SetLevel(AppliesCount());
    else if (appliesEffect == AppliesEffect::IncreaseRarity)
        piece.SetRarity(AppliesCount());
}

void EquipmentPerk::OnSceneLoad() {
    // Must come before OnApplied, which would otherwise take the early return and adjust the last
    // scene's piece, leaving the new player without one.
    equippedEquipment = nullptr;
    OnApplied();
}

void EquipmentPerk::OnResetSavedData() {
    Base::OnResetSavedData();
    // Forgets the piece, so the next take goes through Equip again.
    equippedEquipment = nullptr;
}

ENGINE_DESCRIBE(StatManipulatorPerk::Manipulator) {
    ENGINE_FIELD(stat);
    ENGINE_FIELD(operation);
    ENGINE_FIELD(valueAtLevel);
    ENGINE_FIELD(isExtra);
}

ENGINE_DESCRIBE(StatManipulatorPerk) {
    type.Menu("Pavro Kit/Roguelike/Perks/Stat Manipulator Perk");
    ENGINE_FIELD(manipulators);
}

void StatManipulatorPerk::OnInitialize() {
    Base::OnInitialize();
    // Entries without a stat go before the value manipulators are built, since the other methods
    // pair the two lists by index.
    if (std::erase_if(manipulators, [](const Manipulator& manipulator) { return !manipulator.stat; }) > 0)
        PavroDebugger::Log("Stat Manipulator Perk", "A manipulator has no stat.", LogType::Error, this);
    for (const Manipulator& manipulator : manipulators)
        valueManipulators.push_back(
            std::make_shared<ValueManipulator>(manipulator.operation, PavroAdvancedFloat(), manipulator.isExtra));
}

void StatManipulatorPerk::OnApplied() {
    const auto player = SceneReferences::Player();
    if (!player)
        return;

    for (std::size_t i = 0; i < manipulators.size(); ++i) {
        const Manipulator& manipulator = manipulators[i];
        // The value is replaced, not accumulated: a formula that gives 5 per level writes 10 at
        // level 2, not 15. It is written into the shared object that the player's container may
        // already hold, so when nothing is newly added, the stat is recalculated explicitly.
        valueManipulators[i]->value.SetValue(manipulator.valueAtLevel.Evaluate(static_cast<float>(AppliesCount())));
        if (!player->StatsContainer().AddStatManipulator(manipulator.stat, valueManipulators[i], true))
            player->StatsContainer().ForceRecalculateStat(manipulator.stat);
    }
}

void StatManipulatorPerk::OnResetSavedData() {
    Base::OnResetSavedData();
    // Removal passes the same shared objects that OnApplied added. They stay in the list
    // afterwards, ready for the next take.
    if (const auto player = SceneReferences::Player())
        for (std::size_t i = 0; i < manipulators.size(); ++i)
            player->StatsContainer().RemoveStatManipulator(manipulators[i].stat, valueManipulators[i], true);
}

}
