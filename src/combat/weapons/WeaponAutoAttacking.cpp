/*
 * Decides when and whom an automatic weapon attacks. The detector's events set
 * `detectedTargetActor`, and the frame update makes it the attack target once it is within the
 * weapon's own range. While there is an attack target, an attempt is made whenever the cooldown
 * has passed, and the attack itself is left to `StartAttackingTarget`. Taking or losing a target
 * also switches the aggression mode, which carries the claims on the combat host.
 */
#include "combat/weapons/WeaponAutoAttacking.h"

#include "combat/fighting/TargetsDetectorModule.h"
#include "combat/health/Healthy.h"
#include "combat/motor/BodyRotationModule.h"
#include "core/actors/ComponentProvider.h"
#include "core/actors/PavroActor.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::Weaponry {

namespace {

// All weapons of one holder share these.
constexpr std::string_view combatId = "weapon";
constexpr std::string_view bodyLockId = "weaponAutoAttacking";

}

ENGINE_DESCRIBE(WeaponAutoAttacking) {
    ENGINE_FIELD(autoAttackRange);
    ENGINE_FIELD(animatorAttackTrigger).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(onAttackTargetUpdated);
}

void WeaponAutoAttacking::OnAttackSpeedValueChange(float value) {
    Base::OnAttackSpeedValueChange(value);
    // An attempt at speed 0 has put the next one off for ever.
    if (value > 0 && std::isinf(nextAttackTime))
        UpdateNextAttackTime();
}

void WeaponAutoAttacking::OnInitialize() {
    // Must run before the detector is replaced, or the one of the previous holder would keep
    // calling this weapon.
    StopListeningToDetector();
    targetsDetector = characterCombat->GetModule<CharacterControls::TargetsDetectorModule>();
    if (!targetsDetector)
        PavroDebugger::Log("Weapon Auto Attacking",
                           "Can't use an auto attacking weapon without having a \"Targets Detector\" module on the "
                           "Character Combat component.",
                           LogType::Error, this);
}

void WeaponAutoAttacking::OnActivate() {
    if (!targetsDetector)
        return;

    // A target found before the weapon listened will not be announced again, so it is taken from
    // the detector directly.
    if (targetsDetector->Target())
        OnFoundTarget(targetsDetector->Target());
    targetsDetector->OnFoundTarget().Add(this, &WeaponAutoAttacking::OnFoundTarget);
    targetsDetector->OnLostTarget().Add(this, &WeaponAutoAttacking::OnLostTarget);
}

void WeaponAutoAttacking::OnDeactivate() {
    // Goes the way of a lost target, so that the body lock and the claims on the combat host do
    // not outlast the weapon's activity.
    OnLostTarget();
    StopListeningToDetector();
}

void WeaponAutoAttacking::StopListeningToDetector() {
    if (targetsDetector) {
        targetsDetector->OnFoundTarget().Remove(this);
        targetsDetector->OnLostTarget().Remove(this);
    }
}

void WeaponAutoAttacking::FrameUpdate() {
    if (!IsActive())
        return;

    // Runs before the target is followed, so a target taken below is attacked in the next frame at
    // the earliest.
    if (attackTargetHealthy && Time::Now() > nextAttackTime)
        AttemptAttack();
    FollowDetectedTarget();
    if (isAggressive && attackTargetHealthy)
        characterCombat->SetPotentialPointOfInterest(attackTargetHealthy->TargetPoint()->Position());
}

// An attempt that is refused costs the cooldown all the same.
void WeaponAutoAttacking::AttemptAttack() {
    // Copied, so the target stays usable if asking the host or starting the attack clears the
    // member.
    const Ref<Healthies::Healthy> target = attackTargetHealthy;
    if (CanAttack() && !target->IsDead())
        StartAttackingTarget(target);
    UpdateNextAttackTime();
}

void WeaponAutoAttacking::FollowDetectedTarget() {
    const bool inRange = detectedTargetActor && IsInRange(*detectedTargetActor->Owner());
    if (inRange && detectedTargetActor != attackTargetActor)
        TakeAttackTarget(detectedTargetActor);
    // With an attack target, being out of range loses it. Without one, only leftover aggression is
    // ended: a new target without a `Healthy` makes `TakeAttackTarget` drop the old one and return
    // early, still aggressive. When idle, nothing happens, so the event is not raised every frame.
    if (attackTargetActor ? !inRange : isAggressive)
        LoseAttackTarget();
}

// Compares squares, which saves a root. At range 5, a target 3 away on one axis and 4 on another
// gives 25 <= 25 and is just in range.
bool WeaponAutoAttacking::IsInRange(const SceneObject& object) const {
    const float range = autoAttackRange.Value();
    return Math::SqrDistance(object.Position(), Owner()->Position()) <= range * range;
}

void WeaponAutoAttacking::OnFoundTarget(const Ref<Engine::Collider>& collider) {
    detectedTargetActor = ComponentProvider::GetComponent<PavroActor>(collider->Owner());
}

void WeaponAutoAttacking::OnLostTarget() {
    detectedTargetActor = nullptr;
    // An idle weapon has nothing to lose, and skipping it spares listeners an empty update.
    if (attackTargetActor || isAggressive)
        LoseAttackTarget();
}

// Only asks the detector to look again. The dead target stays until the detector's events or the
// range check replace it, and `AttemptAttack` does not strike it meanwhile.
void WeaponAutoAttacking::OnAttackTargetDied() {
    if (targetsDetector)
        targetsDetector->Detect();
}

void WeaponAutoAttacking::TakeAttackTarget(Ref<PavroActor> actor) {
    // Leaves the old target's death event before the members are overwritten, since afterwards
    // there is no reference to unsubscribe through.
    DropAttackTarget();
    attackTargetHealthy = actor->GetCachedComponent<Healthies::Healthy>();
    if (!attackTargetHealthy)
        return;

    attackTargetActor = std::move(actor);
    attackTargetHealthy->Events().OnDeath.Add(this, &WeaponAutoAttacking::OnAttackTargetDied);
    if (bodyRotationModule)
        bodyRotationModule->LockAtTarget(bodyLockId, attackTargetHealthy->TargetPoint());
    // Has no effect when one target directly follows another, as the weapon is already aggressive.
    SwitchAggressionMode(true);
    onAttackTargetUpdated.Raise();
}

void WeaponAutoAttacking::LoseAttackTarget() {
    DropAttackTarget();
    if (bodyRotationModule)
        bodyRotationModule->UnlockTarget(bodyLockId);
    SwitchAggressionMode(false);
    onAttackTargetUpdated.Raise();
}

void WeaponAutoAttacking::DropAttackTarget() {
    if (attackTargetHealthy)
        attackTargetHealthy->Events().OnDeath.Remove(this);
    attackTargetActor = nullptr;
    attackTargetHealthy = nullptr;
}

void WeaponAutoAttacking::SwitchAggressionMode(bool aggressive) {
    // A repeated call stops here, so the contributer and the applier are added once on entering
    // aggression and removed once on leaving it.
    if (std::exchange(isAggressive, aggressive) == aggressive)
        return;

    aggressive ? OnSwitchToAggressive() : OnSwitchToPassive();
    AnimateAggressiveState(aggressive);
    if (aggressive) {
        characterCombat->AddAggressiveStateContributer(combatId);
        characterCombat->AddPotentialPoIContinuousApplier(combatId);
    } else {
        characterCombat->RemoveAggressiveStateContributer(combatId);
        characterCombat->RemovePotentialPoIContinuousApplier(combatId);
    }
}

}
