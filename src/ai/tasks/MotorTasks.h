// The tasks that move the agent through its motor.
#pragma once

#include "ai/motor/AIMotor.h"
#include "ai/trees/AIBTNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"

namespace PavroKit::AI3 {

namespace Motor {
class AINavMotor;
}

/// Runs for as long as the motor action that it starts. It never fails: a refusal or an interruption is a success too.
class MotorActionTask : public TaskNode {
    ENGINE_TYPE(MotorActionTask, TaskNode);

protected:
    using ActionCategories = Motor::AIMotor::ActionCategories;
    static constexpr int noActionID = Motor::AIMotor::noActionID;

    virtual void BindReferences() = 0;
    virtual ActionCategories ActionCategory() const { return ActionCategories::MainMovement; }
    /// Gives the action's id. `onEnded` is for both its completion and its interruption.
    virtual int StartAction(const Callback<>& onEnded) = 0;

    void OnInitialize() override;

    Ref<Motor::AIMotor> motor;

private:
    void OnStart() final;
    BTNodeState OnUpdate() final { return IsActing() ? BTNodeState::Running : BTNodeState::Success; }
    void OnReset() final;

    bool IsActing() const { return actionID != noActionID; }
    void OnActionEnded() { actionID = noActionID; }

    int actionID = noActionID;
};

/// Faces the target actor, or the target point when there is no actor.
class BodyLookAtTargetTask final : public MotorActionTask {
    ENGINE_TYPE(BodyLookAtTargetTask, MotorActionTask);

    void BindReferences() override { Bind(target, targetPoint, lookSpeed); }
    ActionCategories ActionCategory() const override { return ActionCategories::MainRotation; }
    int StartAction(const Callback<>& onEnded) override;

    BlackboardActorGetter target;
    BlackboardDynamicPointGetter targetPoint;
    /// 0 turns at once.
    BlackboardFloatGetter lookSpeed;
    bool completeOnAlign = false;
};

class ChaseTargetTask final : public MotorActionTask {
    ENGINE_TYPE(ChaseTargetTask, MotorActionTask);

    void BindReferences() override { Bind(target, chaseSpeed, stoppingDistance); }
    int StartAction(const Callback<>& onEnded) override;

    BlackboardActorGetter target;
    BlackboardDynamicFloatGetter chaseSpeed{4};
    BlackboardDynamicFloatGetter stoppingDistance;
    bool completeOnArrival = true;
};

class GoAroundTargetTask final : public MotorActionTask {
    ENGINE_TYPE(GoAroundTargetTask, MotorActionTask);

    void BindReferences() override { Bind(target, orbitSpeed, useCurDistanceAsOrbitRadius, orbitRadius, orbitAngle); }
    int StartAction(const Callback<>& onEnded) override;

    BlackboardDynamicPointGetter target;
    /// 0 for the motor's default.
    BlackboardDynamicFloatGetter orbitSpeed{3.5f};
    BlackboardBoolGetter useCurDistanceAsOrbitRadius{true};
    BlackboardDynamicFloatGetter orbitRadius{6};
    BlackboardDynamicFloatGetter orbitAngle{30};
};

/// Dashes or walks to a point, and on beyond it.
class GoThroughTask : public MotorActionTask {
    ENGINE_TYPE(GoThroughTask, MotorActionTask);

protected:
    void BindReferences() override { Bind(distanceAfterTarget, speed, canDashThroughObstacles); }
    int GoThrough(Vec3 targetPoint, const Callback<>& onEnded);

private:
    Motor::GoThroughTargetType motionType = Motor::GoThroughTargetType::Dash;
    BlackboardDynamicFloatGetter distanceAfterTarget;
    BlackboardDynamicFloatGetter speed{10};
    BlackboardBoolGetter canDashThroughObstacles;
    PavroLayerMask obstaclesLayerMask{LayerMask::Of(0)};
};

class GoThroughPointTask final : public GoThroughTask {
    ENGINE_TYPE(GoThroughPointTask, GoThroughTask);

    void BindReferences() override;
    int StartAction(const Callback<>& onEnded) override { return GoThrough(point.Value(), onEnded); }

    BlackboardVector3Getter point;
};

/// Aims at where the target stands when the task starts.
class GoThroughTargetTask final : public GoThroughTask {
    ENGINE_TYPE(GoThroughTargetTask, GoThroughTask);

    void BindReferences() override;
    int StartAction(const Callback<>& onEnded) override;

    BlackboardActorGetter target;
};

enum class RelativeSpace { World = 0, Local = 1, LocalOnInitialization = 2 };

/// Goes to a random point of a box that is near the navigation mesh.
class GoToRandomPointTask final : public MotorActionTask {
    ENGINE_TYPE(GoToRandomPointTask, MotorActionTask);

    void OnInitialize() override;
    void BindReferences() override { Bind(searchAreaSize); }
    int StartAction(const Callback<>& onEnded) override;

    BlackboardVector3Getter searchAreaSize{Vec3(25, 0, 25)};
    RelativeSpace areaSpace = RelativeSpace::Local;
    /// 0 finds nothing; 1 is plain ground.
    int areaMask = 0;

    Vec3 areaCenter{0};
};

/// Frees the agent from the navigation mesh, as for a jump.
class DisableNavMotorAgentTask final : public HeldTask {
    ENGINE_TYPE(DisableNavMotorAgentTask, HeldTask);

    void OnInitialize() override;
    void OnStart() override;
    void OnEnd() override { SetNavAgentEnabled(true); }

    void SetNavAgentEnabled(bool enabled);

    Ref<Motor::AINavMotor> navMotor;
};

/// Teleports the agent to the nearest point of the navigation mesh, if one is near.
class SetNavMotorPositionTask final : public InstantTask {
    ENGINE_TYPE(SetNavMotorPositionTask, InstantTask);

    void OnInitialize() override;
    void OnStart() override;

    BlackboardDynamicPointGetter targetPosition;
    /// 0 finds nothing; 1 is plain ground.
    int navMeshArea = 0;

    Ref<Motor::AINavMotor> navMotor;
};

}
