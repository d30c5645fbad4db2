#pragma once

#include "core/easing/Easing.h"

namespace Engine {
class Animator;
class Rig;
class RigConstraint;
}

namespace PavroKit {

class WeaponRigConstraintsProfile;

/// What all look-at controllers share: an aim point that goes to a target, and a weight that fades in while there is
/// a target and out while there is none.
class LookAtController : public Component {
    ENGINE_TYPE(LookAtController, Component);

protected:
    LookAtController() = default;

    /// Makes an aim point, unless one was authored.
    void OnCreated() override;
    void LateFrameUpdate() override;

    /// Where the aim point goes in this frame.
    virtual Vec3 NextAimPoint(Vec3 /*current*/, Vec3 target) const { return target; }

    /// At once; none lets go.
    void AimAt(Ref<SceneObject> target);
    /// The same, but eases the aim point across when the character is visibly aiming already.
    void ShiftTo(Ref<SceneObject> target, float duration, const EasingType& easing);

    Ref<SceneObject> aimPoint;

    Ref<SceneObject> lookAtTarget;
    Ref<SceneObject> switchingTolookAtTarget;
    float appliedWeight = 0;

private:
    void Shift(Vec3 from, float progress);

    /// Per second.
    float weightBlendSpeed = 1;
    /// While there is a target.
    float weight = 1;

    float appliedWeightTarget = 0;
    RoutineHandle switchingTargetEnum;
};

/// Aims through a rig whose constraints all follow the aim point. Whoever set the target owns it, until it removes it
/// or someone else sets one.
class AnimationRigLookAtController final : public LookAtController {
    ENGINE_TYPE(AnimationRigLookAtController, LookAtController);

public:
    static constexpr int anySetter = -1;
    static constexpr int allConstraints = 9999;

    /// Only the first `influencedConstraints` constraints take part.
    void SetLookAtTarget(int setterHash, Ref<SceneObject> target, int influencedConstraints = allConstraints);
    /// Without a target it removes whichever is set.
    void RemoveLookAtTarget(int removerHash = anySetter, const Ref<SceneObject>& target = nullptr);
    void SetConstraintsProperties(const Ref<WeaponRigConstraintsProfile>& constraintsProfile);

protected:
    void OnCreated() override;
    void LateFrameUpdate() override;

private:
    Ref<Engine::Rig> rig;
    std::vector<Ref<Component>> constraintBehaviours;
    float targetShiftDuration = 0.5f;
    EasingType targetShiftEasing;

    std::vector<Ref<Engine::RigConstraint>> rigConstraints;
    std::vector<float> defaultRigConstraintsWeight;
    int curSetterHash = anySetter;
};

/// Aims through the look-at of the animator on its object.
class IKLookAtController : public LookAtController {
    ENGINE_TYPE(IKLookAtController, LookAtController);

public:
    virtual void SetLookAtTarget(Ref<SceneObject> target) = 0;
    void RemoveLookAtTarget() { AimAt(nullptr); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLookAtPass();

    float bodyWeight = 1;
    float headWeight = 1;

    Ref<Engine::Animator> animator;
};

/// Sticks to its target, and eases from one target to the next.
class AnimatorIKLookAt final : public IKLookAtController {
    ENGINE_TYPE(AnimatorIKLookAt, IKLookAtController);

public:
    void SetLookAtTarget(Ref<SceneObject> target) override;

private:
    float targetShiftDuration = 0.5f;
    EasingType targetShiftEasing;
};

/// Trails smoothly after its target.
class AnimatorIKLookAtLerped final : public IKLookAtController {
    ENGINE_TYPE(AnimatorIKLookAtLerped, IKLookAtController);

public:
    void SetLookAtTarget(Ref<SceneObject> target) override { AimAt(std::move(target)); }

protected:
    Vec3 NextAimPoint(Vec3 current, Vec3 target) const override;

private:
    /// The share of the remaining way that it covers per second.
    float targetAimSpeed = 6;
};

}
