/*
 * Ties a weapon to its holder and to four stat assets. The stats follow enabling: `OnEnabled`
 * loads them, passes their values to the virtual hooks and subscribes those hooks, and
 * `OnDisabled` undoes the subscriptions. The holder comes with `Initialize`, which may run again
 * for another one and ends by applying the active state. After that the deactivators switch the
 * weapon through `Activate` and `Deactivate`.
 */
#include "combat/weapons/Weapon.h"

#include "combat/animation/CharacterAnimator.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/motor/BodyRotationModule.h"
#include "core/actors/PavroActor.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/animation/Animator.h"

namespace PavroKit::Weaponry {

ENGINE_DESCRIBE(Weapon) {
    ENGINE_FIELD(actionCategories);
    ENGINE_FIELD(animatorController);
    ENGINE_FIELD(aggressiveStateAnimatorBool).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(damage);
    ENGINE_FIELD(attackSpeed);
    ENGINE_FIELD(critChance);
    ENGINE_FIELD(critDamage);
    ENGINE_METHOD(Activate);
    ENGINE_METHOD(Deactivate);
}

// The one place that pairs an asset with its loaded stat and its hook. Enabling and disabling both
// walk it, so a stat added here is subscribed and unsubscribed alike.
template <class Visit>
void Weapon::ForEachStat(Visit visit) {
    visit(damage, damageSF, &Weapon::OnDamageValueChange);
    visit(attackSpeed, attackSpeedSF, &Weapon::OnAttackSpeedValueChange);
    visit(critChance, critChanceSF, &Weapon::OnCritChanceValueChange);
    visit(critDamage, critDamageSF, &Weapon::OnCritDamageValueChange);
}

void Weapon::OnEnabled() {
    ForEachStat([this](const PavroAsset<ScriptableFloat>& asset, Ref<ScriptableFloat>& stat, auto onChange) {
        stat = asset.Load();
        // The hook is called once by hand for the current value, since the subscription only
        // brings later changes.
        if (stat) {
            (this->*onChange)(stat->Value());
            stat->OnValueChange().Add(this, onChange);
        }
    });
}

void Weapon::OnDisabled() {
    ForEachStat([this](const PavroAsset<ScriptableFloat>& asset, Ref<ScriptableFloat>& stat, auto onChange) {
        // The stat becomes none while the weapon is disabled, but the `cur` values keep their last
        // reading.
        if (stat)
            std::exchange(stat, nullptr)->OnValueChange().Remove(this, onChange);
        asset.Release();
    });
}

void Weapon::OnDestroyed() {
    if (characterCombat)
        characterCombat->OnAggressiveStateChanged().Remove(this);
    for (const WeaponActionCategory& category : actionCategories)
        if (WeaponAction* action = category.Action())
            action->OnDestroyed();
}

// `combat` must be given, as its aggressive state is read at once. The holder may be none.
void Weapon::Initialize(Ref<CharacterControls::CharacterCombat> combat, Ref<PavroActor> holder,
                        Ref<RPG::Equipment> piece) {
    // On a repeated call the old host has to be left before it is overwritten, or it would go on
    // calling this weapon.
    if (characterCombat)
        characterCombat->OnAggressiveStateChanged().Remove(this);
    characterCombat = std::move(combat);
    holderActor = std::move(holder);
    equipment = std::move(piece);

    if (holderActor) {
        characterAnimator = holderActor->GetCachedComponent<CharacterControls::CharacterAnimator>();
        characterMotor = holderActor->GetCachedComponent<CharacterControls::CharacterMotor>();
    }
    if (characterMotor)
        bodyRotationModule = characterMotor->GetModule<CharacterControls::BodyRotationModule>();

    SetAggressiveState(characterCombat->IsAggressive());
    characterCombat->OnAggressiveStateChanged().Add(this, &Weapon::SetAggressiveState);

    // Comes after the holder's modules are cached, because an action copies `bodyRotationModule`
    // when it is initialized.
    for (const WeaponActionCategory& category : actionCategories)
        if (WeaponAction* action = category.Action())
            action->Initialize(this);

    OnInitialize();
    // Bypasses `Activate`, which would do nothing here: `isActive` starts out true, and the
    // subclass would miss its first `OnActivate`.
    ApplyActiveState(!deactivators.HasAnyController());
}

// Ignored when already active, so that a subclass does not subscribe twice in `OnActivate`.
void Weapon::Activate() {
    if (!isActive)
        ApplyActiveState(true);
}

void Weapon::Deactivate() {
    if (isActive)
        ApplyActiveState(false);
}

void Weapon::ApplyActiveState(bool active) {
    isActive = active;
    active ? OnActivate() : OnDeactivate();
}

void Weapon::SetAggressiveState(bool aggressive) {
    AnimateAggressiveState(aggressive);
    OnAggressiveStateChanged(aggressive);
}

bool Weapon::CanAttack() {
    // The request comes last, so listeners are not asked about an attack that the host already
    // rules out.
    return characterCombat && characterCombat->CanWeaponAttack() && characterCombat->WeaponRequestAttack();
}

WeaponAction* Weapon::GetAction(int categoryIndex) const {
    const bool exists = categoryIndex >= 0 && categoryIndex < std::ssize(actionCategories);
    return exists ? actionCategories[categoryIndex].Action() : nullptr;
}

Ref<Engine::Animator> Weapon::Animator() const {
    return characterAnimator ? characterAnimator->Animator() : nullptr;
}

void Weapon::TriggerAnimation(Engine::AnimationId trigger) const {
    if (const auto animator = Animator(); animator && trigger)
        animator->SetTrigger(trigger);
}

void Weapon::AnimateAggressiveState(bool aggressive) const {
    if (const auto animator = Animator(); animator && aggressiveStateAnimatorBool)
        animator->SetBool(aggressiveStateAnimatorBool, aggressive);
}

}
