// The tasks that move an object by themselves, without a motor.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"

namespace PavroKit::AI3 {

/// Takes an object to a point in a given time, and ends exactly on it even if the point moves meanwhile.
class TravelTask : public TaskNode {
    ENGINE_TYPE(TravelTask, TaskNode);

protected:
    void OnInitialize() override { Bind(targetTransform, targetPoint, travelDuration); }
    virtual void OnDeparture() {}
    /// `t` runs from 0 to 1.
    virtual Vec3 PositionAt(float t) const = 0;

    BlackboardDynamicPointGetter targetPoint;
    Vec3 startPosition;

private:
    void OnStart() final;
    BTNodeState OnUpdate() final;

    bool agentTransformIsTarget = false;
    BlackboardSceneObjectGetter targetTransform;
    BlackboardDynamicFloatGetter travelDuration;

    Ref<SceneObject> traveller;
    float startTime = 0;
    float duration = 0;
};

class MoveTransformToPoint final : public TravelTask {
    ENGINE_TYPE(MoveTransformToPoint, TravelTask);

    Vec3 PositionAt(float t) const override { return Math::Lerp(startPosition, targetPoint.Value(), t); }
};

class JumpTransformToPoint final : public TravelTask {
    ENGINE_TYPE(JumpTransformToPoint, TravelTask);

    void OnInitialize() override;
    void OnDeparture() override;
    Vec3 PositionAt(float t) const override;

    /// The arc peaks at half of it.
    BlackboardDynamicFloatGetter jumpHeight;

    Vec3 midPosition;
};

}
