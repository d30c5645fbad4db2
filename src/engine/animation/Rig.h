#pragma once

#include "engine/animation/AimedJoint.h"
#include "engine/loop/Stepped.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A weight for all the constraints on its object and below it.
class Rig final : public Component {
    ENGINE_TYPE(Rig, Component);

public:
    float Weight() const { return weight; }
    void SetWeight(float newWeight) { weight = newWeight; }

private:
    float weight = 1;
};

/// Turns an object after the animation has posed it, by its own weight times that of the nearest `Rig`, if any.
class RigConstraint : public Component, public Stepped<RigConstraint> {
    ENGINE_TYPE(RigConstraint, Component);

public:
    float Weight() const { return weight; }
    void SetWeight(float newWeight) { weight = newWeight; }

    /// Euler degrees, added to the rotation that it turns to.
    Vec3 Offset() const { return offset; }
    void SetOffset(Vec3 degrees) { offset = degrees; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Stepped<RigConstraint>;

    /// The world rotation at full weight; none leaves the object alone.
    virtual std::optional<Quat> Goal(const SceneObject& turned, const SceneObject& source) const = 0;

    SceneObject& Turned() const { return constrained ? *constrained : *Owner(); }
    bool Step();

    /// None turns its own object.
    Ref<SceneObject> constrained;
    Ref<SceneObject> target;
    float weight = 1;
    Vec3 offset;

    Ref<Rig> rig;
    AimedJoint joint;
};

/// Points an object's forward axis at its target.
class AimConstraint final : public RigConstraint {
    ENGINE_TYPE(AimConstraint, RigConstraint);

private:
    std::optional<Quat> Goal(const SceneObject& turned, const SceneObject& source) const override;

    /// Turns only about the world's up axis.
    bool level = false;
};

/// Gives an object the rotation of its target.
class RotationConstraint final : public RigConstraint {
    ENGINE_TYPE(RotationConstraint, RigConstraint);

private:
    std::optional<Quat> Goal(const SceneObject&, const SceneObject& source) const override { return source.Rotation(); }
};

}
