#pragma once

#include "combat/weapons/RangedWeaponAutoAttacking.h"
#include "core/easing/Easing.h"
#include "presentation/tweens/KTween.h"

namespace PavroKit::Weaponry {

/// Draws its string for every shot, and shows the next arrow part of the way through the cooldown.
class BowAutoAttacking final : public RangedWeaponAutoAttacking {
    ENGINE_TYPE(BowAutoAttacking, RangedWeaponAutoAttacking);

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void StartAttackingTarget(const Ref<Healthies::Healthy>& target) override;

private:
    Routine DrawAndRelease(Ref<Healthies::Healthy> target);
    void StartStringMotion(Vec3 from, Vec3 to, const EasingType& easing, float duration);
    Routine MoveString(Vec3 from, Vec3 to, const EasingType* easing, float duration);
    Routine ArmArrowAfter(float delay);
    void ArmArrow(bool animated);
    void ShowArrow(bool shown);

    Ref<SceneObject> stringCenterBone;
    Ref<SceneObject> armingArrow;
    Vec3 stringStressLocalPos;
    EasingType stressingMotionType;
    Vec3 stringRestingLocalPos;
    EasingType restingMotionType;
    float restingAnimationDuration = 0.75f;
    /// The next arrow appears after the cooldown divided by this.
    float armingCooldownDivider = 2;

    std::shared_ptr<KTweeners::KTweenVector3> armingArrowScaleTween;
    RoutineHandle arrowCooldownEnum;
    RoutineHandle stringMotionEnum;
};

}
