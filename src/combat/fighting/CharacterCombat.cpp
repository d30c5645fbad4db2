/*
 * Keeps a character's weapons in two places at once: the list of the slot that holds each one, and
 * one flat list in order of equipping. Equipping and unequipping update both, choose the main
 * weapon and then raise their events. The main weapon decides whether the animator may fall back
 * to the unarmed controller. Pausing and unequipping switch weapons off through named
 * deactivators. Attack disablers, aggression and the point of interest are each held by sets of
 * string ids that other code adds and removes.
 */
#include "combat/fighting/CharacterCombat.h"

#include "combat/actors/ICharacterController.h"
#include "combat/animation/CharacterAnimator.h"
#include "combat/weapons/Weapon.h"
#include "core/actors/PavroActor.h"
#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"
#include "engine/animation/Animator.h"

namespace PavroKit::CharacterControls {

using Weaponry::Weapon;

namespace {

constexpr std::string_view logTag = "Character Combat";

}

ENGINE_DESCRIBE(CharacterCombatModule) {}

// The host is stored before `OnInitialize` runs, so that an override can already use
// `characterCombat`.
void CharacterCombatModule::Initialize(Ref<CharacterCombat> host) {
    characterCombat = std::move(host);
    OnInitialize();
}

ENGINE_DESCRIBE(WeaponSlot) {
    ENGINE_FIELD(slotID);
    ENGINE_FIELD(slotTransform);
}

ENGINE_DESCRIBE(CharacterCombat) {
    ENGINE_FIELD(weaponSlots);
    ENGINE_FIELD(allowMultipleWeaponsInSlot);
    ENGINE_FIELD(pointOfInterest);
    ENGINE_FIELD(unarmedAnimatorController);
    ENGINE_FIELD(onWeaponEquip);
    ENGINE_FIELD(onWeaponUnequip);
    ENGINE_FIELD(onWeaponRequestAttack);
    ENGINE_FIELD(onAggressiveStateChanged);
    ENGINE_METHOD(DenyWeaponAttackRequest);
    ENGINE_METHOD(ApplyPotentialPointOfInterest);
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"}, "modules");
}

void CharacterCombat::OnCreated() {
    myActor = GetComponent<PavroActor>();
    if (myActor)
        characterAnimator = myActor->GetCachedComponent<CharacterControls::CharacterAnimator>();
    characterController = GetComponent<ICharacterController>();
    // Without a parent the point no longer moves along with the character, and keeps its place in
    // the world until it is set again.
    if (pointOfInterest)
        pointOfInterest->SetParent(nullptr);
    ReportRepeatedSlotIds();

    Base::OnCreated();
    // Modules come last, so that the actor, animator and controller references are filled in by
    // the time a module asks the host for them.
    ForEachModule([this](CharacterCombatModule& module) { module.Initialize(this); });
}

void CharacterCombat::OnStarted() {
    Base::OnStarted();
    StartRoutine(LateStart());
}

// Waits out the first frame, so that a weapon equipped during start-up has become the main one by
// then and the unarmed controller isn't set over its own.
Routine CharacterCombat::LateStart() {
    co_await Engine::EndOfFrame();
    AnimateUnarmedIfWeaponless();
}

void CharacterCombat::FrameUpdate() {
    Base::FrameUpdate();
    if (potentialPoIAppliers.HasAnyController())
        ApplyPotentialPointOfInterest();
}

void CharacterCombat::EquipWeapon(Ref<Weapon> weapon, bool isMain, std::string_view slotId,
                                  Ref<RPG::Equipment> equipment) {
    // An id that matches no slot isn't an error: the weapon goes into the emptiest slot, as it
    // does without an id. Only a character with no slots at all is refused.
    WeaponSlot* slot = FindSlot(slotId);
    if (!slot)
        slot = FindEmptiestSlot();
    if (!slot)
        return PavroDebugger::Log(logTag, "Can't equip a weapon without a weapon slot.", LogType::Error, this);

    // The old weapon leaves before the new one joins, which can change the main weapon. With A
    // (main) in one slot and B in another, putting C into A's slot makes B the main weapon, and C
    // stays secondary unless `isMain` is set. Had A been alone, C would become main either way.
    if (!allowMultipleWeaponsInSlot && !slot->equippedWeapons.empty())
        UnequipWeapon(slot->equippedWeapons.front());
    slot->equippedWeapons.push_back(weapon);
    equippedWeapons.push_back(weapon);

    weapon->Owner()->SetParent(slot->slotTransform ? slot->slotTransform : Owner());
    weapon->Owner()->SetLocalPosition(Math::Zero);
    weapon->Owner()->SetLocalRotation(Math::Identity);

    if (isMain || !mainWeapon) {
        mainWeapon = weapon;
        if (const auto animator = Animator(); animator && weapon->AnimatorController()) {
            animator->SetController(weapon->AnimatorController());
            animator->Rebind();
        }
    }

    // The pause is passed on before `Initialize`, so that a weapon equipped during a pause starts
    // out held by it. The event comes last, when the lists, parent and main weapon are settled for
    // its listeners.
    PassPauseOnTo(*weapon);
    weapon->Initialize(this, myActor, std::move(equipment));
    onWeaponEquip.Raise(weapon);
}

// The weapon is taken by value because callers may pass an element of the very list it is erased
// from; a reference would change or dangle halfway through.
void CharacterCombat::UnequipWeapon(Ref<Weapon> weapon, std::string_view slotId) {
    WeaponSlot* slot = FindSlot(slotId);
    if (!slot)
        slot = FindSlotHolding(weapon);
    // The erase in this condition is the actual removal. If the id names a real slot that doesn't
    // hold the weapon, nothing is removed and the other slots aren't searched; they are searched
    // only when the id is empty or unknown.
    if (!slot || std::erase(slot->equippedWeapons, weapon) == 0)
        return;

    if (weapon)
        weapon->AddDeactivator("unequipped");
    std::erase(equippedWeapons, weapon);

    if (weapon == mainWeapon) {
        // The longest equipped of the remaining weapons takes over: from A, B, C with A as main,
        // removing A leaves B.
        mainWeapon = equippedWeapons.empty() ? nullptr : equippedWeapons.front();
        AnimateUnarmedIfWeaponless();
    }
    onWeaponUnequip.Raise(weapon);
}

WeaponSlot* CharacterCombat::FindSlot(std::string_view slotId) {
    const auto found = std::ranges::find(weaponSlots, slotId,
                                         [](const WeaponSlot& slot) { return std::string_view(slot.slotID.Value()); });
    // An empty id finds nothing, even if a slot's own id is empty, so that "no id" can't be
    // mistaken for such a slot. Among equal ids the first slot wins.
    return slotId.empty() || found == weaponSlots.end() ? nullptr : &*found;
}

WeaponSlot* CharacterCombat::FindSlotHolding(const Ref<Weapon>& weapon) {
    for (WeaponSlot& slot : weaponSlots)
        if (std::ranges::count(slot.equippedWeapons, weapon) > 0)
            return &slot;
    return nullptr;
}

WeaponSlot* CharacterCombat::FindEmptiestSlot() {
    // On a tie the earliest slot is taken: with 1, 0 and 0 weapons, the second.
    const auto found =
        std::ranges::min_element(weaponSlots, {}, [](const WeaponSlot& slot) { return slot.equippedWeapons.size(); });
    return found == weaponSlots.end() ? nullptr : &*found;
}

void CharacterCombat::ReportRepeatedSlotIds() {
    for (const WeaponSlot& slot : weaponSlots)
        if (const WeaponSlot* first = FindSlot(slot.slotID.Value()); first && first != &slot)
            PavroDebugger::Log(logTag, fmt::format("The weapon slot id \"{}\" is repeated.", slot.slotID.Value()),
                               LogType::Error, this);
}

Ref<Engine::Animator> CharacterCombat::Animator() const {
    return characterAnimator ? characterAnimator->Animator() : nullptr;
}

void CharacterCombat::AnimateUnarmedIfWeaponless() {
    if (const auto animator = Animator(); animator && !mainWeapon && unarmedAnimatorController)
        animator->SetController(unarmedAnimatorController);
}

void CharacterCombat::PassPauseOnToWeapons() {
    // By index: a weapon that switches off raises events, whose listeners may equip or unequip.
    for (std::size_t i = 0; i < equippedWeapons.size(); ++i)
        if (equippedWeapons[i])
            PassPauseOnTo(*equippedWeapons[i]);
}

void CharacterCombat::PassPauseOnTo(Weapon& weapon) {
    // An id of its own keeps the pause apart from "unequipped", so that resuming lifts only the
    // pause.
    constexpr std::string_view id = "combat_paused";
    IsPaused() ? weapon.AddDeactivator(id) : weapon.RemoveDeactivator(id);
}

void CharacterCombat::AddWeaponAttackDisabler(std::string_view disablerID) {
    weaponAttackDisablers.AddController(disablerID);
}

void CharacterCombat::RemoveWeaponAttackDisabler(std::string_view disablerID) {
    weaponAttackDisablers.RemoveController(disablerID);
}

bool CharacterCombat::WeaponRequestAttack() {
    // Permission is granted anew for each request, and listeners may take it back while the event
    // is raised. The attack disablers aren't consulted here; `CanWeaponAttack` answers for them.
    grantWeaponAttack = true;
    onWeaponRequestAttack.Raise();
    return grantWeaponAttack;
}

void CharacterCombat::AddAggressiveStateContributer(std::string_view contributerID) {
    aggressiveStateContributers.AddController(contributerID);
}

void CharacterCombat::RemoveAggressiveStateContributer(std::string_view contributerID) {
    aggressiveStateContributers.RemoveController(contributerID);
}

void CharacterCombat::ApplyPotentialPointOfInterest() {
    if (pointOfInterest)
        pointOfInterest->SetPosition(potentialPointOfInterest);
}

void CharacterCombat::AddPotentialPoIContinuousApplier(std::string_view applierID) {
    potentialPoIAppliers.AddController(applierID);
}

void CharacterCombat::RemovePotentialPoIContinuousApplier(std::string_view applierID) {
    potentialPoIAppliers.RemoveController(applierID);
}

}
