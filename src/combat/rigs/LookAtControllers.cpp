/*
 * Steers an aim point towards a target and blends a weight in or out, then feeds both to an
 * animation rig or to the animator's look-at pass. Setting a target either snaps the point or
 * starts a timed shift. A settled target is held in `lookAtTarget`, and one still being shifted to
 * in `switchingTolookAtTarget`, so at most one of them is set. The late update moves the weight,
 * and moves the point only for a settled target.
 */
#include "combat/rigs/LookAtControllers.h"

#include "combat/rigs/WeaponRigConstraintsProfile.h"
#include "core/logging/PavroDebugger.h"
#include "core/routines/CompactCouroutines.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"

namespace PavroKit {

ENGINE_DESCRIBE(LookAtController) {
    ENGINE_FIELD(weightBlendSpeed);
    ENGINE_FIELD(weight);
    ENGINE_FIELD(aimPoint);
}

void LookAtController::OnCreated() {
    if (!aimPoint)
        aimPoint = SceneObject::Create(Name() + "_AimPoint");
}

void LookAtController::LateFrameUpdate() {
    // At a blend speed of 1, a frame of 0.02 seconds changes the weight by at most 0.02.
    appliedWeight = Math::MoveTowards(appliedWeight, appliedWeightTarget, weightBlendSpeed * Time::Delta());
    if (lookAtTarget)
        aimPoint->SetPosition(NextAimPoint(aimPoint->Position(), lookAtTarget->Position()));
}

// The target is taken by value because the end of a shift passes in `switchingTolookAtTarget`,
// which is cleared here before the target is stored. Without a target the point stays where it is
// while the weight fades.
void LookAtController::AimAt(Ref<SceneObject> target) {
    switchingTargetEnum.Stop();
    switchingTolookAtTarget = nullptr;
    lookAtTarget = std::move(target);
    appliedWeightTarget = lookAtTarget ? weight : 0;
}

void LookAtController::ShiftTo(Ref<SceneObject> target, float duration, const EasingType& easing) {
    AimAt(std::move(target));
    // The snap made by AimAt is enough when there is no target, when the weight is too low for a
    // jump to show, or when the object is inactive.
    if (!lookAtTarget || appliedWeight <= 0.001f || !Owner()->IsActiveInHierarchy())
        return;

    // Emptying `lookAtTarget` keeps the late update from moving the point while the shift does.
    // The weight goal set by AimAt stays in force.
    switchingTolookAtTarget = std::exchange(lookAtTarget, nullptr);
    // The easing is held by reference while the shift runs, so it must outlive the call. The
    // callers here pass their own fields.
    const auto shift = [this, from = aimPoint->Position(), &easing](float elapsed) {
        Shift(from, MotionFormulas::GetEaseFloat(elapsed, easing));
    };
    switchingTargetEnum = CompactCouroutines::StartCompactCoroutine(this, 0, duration, false, {this, shift}, nullptr,
                                                                    {this, [this] { AimAt(switchingTolookAtTarget); }});
}

void LookAtController::Shift(Vec3 from, float progress) {
    if (switchingTolookAtTarget)
        aimPoint->SetPosition(Math::LerpUnclamped(from, switchingTolookAtTarget->Position(), progress));
    else
        AimAt(nullptr);
}

ENGINE_DESCRIBE(AnimationRigLookAtController) {
    ENGINE_FIELD(rig);
    ENGINE_FIELD(constraintBehaviours);
    ENGINE_FIELD(targetShiftDuration);
    ENGINE_FIELD(targetShiftEasing);
}

void AnimationRigLookAtController::SetLookAtTarget(int setterHash, Ref<SceneObject> target, int influencedConstraints) {
    // Stored before the comparison, so whoever sets the same target again becomes its owner, and
    // the earlier setter's hash no longer removes it.
    curSetterHash = setterHash;
    if (target == lookAtTarget)
        return;
    if (!target)
        return RemoveLookAtTarget();

    ShiftTo(std::move(target), targetShiftDuration, targetShiftEasing);
    // With default weights 0.8, 0.5 and 0.3 and a count of 2, the constraints get 0.8, 0.5 and 0.
    for (int i = 0; i < std::ssize(rigConstraints); ++i)
        rigConstraints[i]->SetWeight(i < influencedConstraints ? defaultRigConstraintsWeight[i] : 0);
}

void AnimationRigLookAtController::RemoveLookAtTarget(int removerHash, const Ref<SceneObject>& target) {
    if (removerHash != anySetter && removerHash != curSetterHash)
        return;
    // A target still being shifted to counts as set, so it can be removed before the shift is
    // over.
    if (target && target != lookAtTarget && target != switchingTolookAtTarget)
        return;

    AimAt(nullptr);
    curSetterHash = anySetter;
}

void AnimationRigLookAtController::SetConstraintsProperties(
    const Ref<WeaponRigConstraintsProfile>& constraintsProfile) {
    if (!constraintsProfile)
        return;

    const std::vector<RigConstraintProperties>& entries = constraintsProfile->Properties();
    if (entries.size() > rigConstraints.size())
        PavroDebugger::Log(
            "Animation Rig Look At Controller",
            fmt::format("\"{}\" has more entries than there are constraints.", constraintsProfile->Name()),
            LogType::Error, this);

    for (std::size_t i = 0; i < std::min(entries.size(), rigConstraints.size()); ++i) {
        // Kept as the new default, or the next SetLookAtTarget would bring back the old weight.
        defaultRigConstraintsWeight[i] = entries[i].weight;
        if (const auto constraint = constraintBehaviours[i].As<Engine::RigConstraint>()) {
            constraint->SetWeight(entries[i].weight);
            constraint->SetOffset(entries[i].offset);
        }
    }
}

void AnimationRigLookAtController::OnCreated() {
    Base::OnCreated();
    for (const Ref<Component>& behaviour : constraintBehaviours)
        if (const auto constraint = behaviour.As<Engine::RigConstraint>()) {
            // Both lists grow together, so one index serves a constraint and its default weight.
            rigConstraints.push_back(constraint);
            defaultRigConstraintsWeight.push_back(constraint->Weight());
        }
}

void AnimationRigLookAtController::LateFrameUpdate() {
    if (!rig)
        return;

    Base::LateFrameUpdate();
    // Follows the base update, so the rig gets this frame's weight.
    rig->SetWeight(appliedWeight);
}

ENGINE_DESCRIBE(IKLookAtController) {
    ENGINE_FIELD(bodyWeight);
    ENGINE_FIELD(headWeight);
    ENGINE_METHOD(SetLookAtTarget);
    ENGINE_METHOD(RemoveLookAtTarget);
}

void IKLookAtController::OnCreated() {
    Base::OnCreated();
    animator = GetComponent<Engine::Animator>();
    if (!animator)
        PavroDebugger::Log("Animator IK Look At", "There is no animator on its object.", LogType::Error, this);
}

void IKLookAtController::OnEnabled() {
    if (animator)
        animator->OnLookAtPass.Add(this, &IKLookAtController::OnLookAtPass);
}

void IKLookAtController::OnDisabled() {
    if (animator)
        animator->OnLookAtPass.Remove(this);
}

void IKLookAtController::OnLookAtPass() {
    if (appliedWeight < 0.0001f)
        return;

    animator->SetLookAtWeight(appliedWeight, bodyWeight, headWeight);
    animator->SetLookAtPosition(aimPoint->Position());
}

ENGINE_DESCRIBE(AnimatorIKLookAt) {
    ENGINE_FIELD(targetShiftDuration);
    ENGINE_FIELD(targetShiftEasing);
}

void AnimatorIKLookAt::SetLookAtTarget(Ref<SceneObject> target) {
    ShiftTo(std::move(target), targetShiftDuration, targetShiftEasing);
}

ENGINE_DESCRIBE(AnimatorIKLookAtLerped) {
    ENGINE_FIELD(targetAimSpeed);
}

Vec3 AnimatorIKLookAtLerped::NextAimPoint(Vec3 current, Vec3 target) const {
    // At a speed of 6, a frame of 0.02 seconds covers 12% of the remaining way, so the point slows
    // down as it gets near.
    return Math::Lerp(current, target, targetAimSpeed * Time::Delta());
}

}
