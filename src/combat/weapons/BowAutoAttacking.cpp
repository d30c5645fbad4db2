/*
 * Plays a bow's attack as timed routines: the string is drawn for shootDelay, the shot is made,
 * and the string moves back. The arrow on the bow is only for show, hidden at the shot and grown
 * again after part of the cooldown. The handles of the string motion and the arming delay are kept
 * so that a new one can stop the old.
 */
#include "combat/weapons/BowAutoAttacking.h"

#include "presentation/tweens/KTweener.h"

namespace PavroKit::Weaponry {

using Healthies::Healthy;

namespace {

constexpr float armingDuration = 0.25f;

}

ENGINE_DESCRIBE(BowAutoAttacking) {
    ENGINE_FIELD(stringCenterBone);
    ENGINE_FIELD(armingArrow);
    ENGINE_FIELD(stringStressLocalPos);
    ENGINE_FIELD(stressingMotionType);
    ENGINE_FIELD(stringRestingLocalPos);
    ENGINE_FIELD(restingMotionType);
    ENGINE_FIELD(restingAnimationDuration);
    ENGINE_FIELD(armingCooldownDivider);
}

void BowAutoAttacking::OnStarted() {
    ArmArrow(false);
}

void BowAutoAttacking::OnDestroyed() {
    Base::OnDestroyed();
    if (armingArrowScaleTween)
        armingArrowScaleTween->Stop();
}

void BowAutoAttacking::StartAttackingTarget(const Ref<Healthy>& target) {
    StartRoutine(DrawAndRelease(target));
}

// The target is taken by value because the routine goes on after StartAttackingTarget has
// returned.
Routine BowAutoAttacking::DrawAndRelease(Ref<Healthy> target) {
    AnimateAttack();
    ShowArrow(true);
    StartStringMotion(stringRestingLocalPos, stringStressLocalPos, stressingMotionType, shootDelay);
    co_await Engine::Seconds(shootDelay);

    ShowArrow(false);
    PerformAttackAction(target);
    StartStringMotion(stringStressLocalPos, stringRestingLocalPos, restingMotionType, restingAnimationDuration);
    arrowCooldownEnum.Stop();
    // A cooldown of 1.2 with a divider of 2 brings the next arrow 0.6 seconds after the release,
    // and it then grows for 0.25 seconds.
    arrowCooldownEnum = StartRoutine(ArmArrowAfter(curAttackCooldown / armingCooldownDivider));
}

void BowAutoAttacking::StartStringMotion(Vec3 from, Vec3 to, const EasingType& easing, float duration) {
    // Two motions at once would both write the string's position, so the earlier one ends first.
    stringMotionEnum.Stop();
    if (stringCenterBone)
        stringMotionEnum = StartRoutine(MoveString(from, to, &easing, duration));
}

Routine BowAutoAttacking::MoveString(Vec3 from, Vec3 to, const EasingType* easing, float duration) {
    // A duration of 0 skips the loop and with it the division.
    for (const float start = Time::Now(); Time::Now() < start + duration;) {
        const float progress = MotionFormulas::GetEaseFloat((Time::Now() - start) / duration, *easing);
        // Unclamped, so an easing that passes 1 carries the string beyond its end: 1.1 overshoots
        // by a tenth of the way.
        stringCenterBone->SetLocalPosition(Math::LerpUnclamped(from, to, progress));
        co_await Engine::NextFrame();
    }
}

Routine BowAutoAttacking::ArmArrowAfter(float delay) {
    co_await Engine::Seconds(delay);
    ArmArrow(true);
}

void BowAutoAttacking::ArmArrow(bool animated) {
    if (!armingArrow)
        return;
    ShowArrow(true);
    armingArrow->SetLocalScale(Math::Zero);
    armingArrowScaleTween =
        KTweeners::KTweener::Scale(armingArrowScaleTween, armingArrow, Math::One, animated ? armingDuration : 0);
}

void BowAutoAttacking::ShowArrow(bool shown) {
    if (armingArrow)
        armingArrow->SetActive(shown);
}

}
