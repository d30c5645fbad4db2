// The five kinds of motor action. Each holds its request; a motor derives from it to carry the request out its own way.
#pragma once

#include "ai/motor/MotorAction.h"

namespace PavroKit::AI3::Motor {

/// On its own, it slides the body straight to the destination.
class GoToPointAction : public MotorAction {
public:
    using MotorAction::MotorAction;

    struct Request {
        Vec3 destination;
    };
    void Initialize(const Request& newRequest) { request = newRequest; }

    void OnUpdate() override;

protected:
    Request request;
};

/// On its own, it slides the body straight after the target.
class ChaseTargetAction : public MotorAction {
public:
    using MotorAction::MotorAction;

    struct Request {
        Ref<SceneObject> target;
        /// 0 or less leaves the speed as it is.
        float chaseSpeed = 0;
        float stoppingDistance = 0;
        bool completeOnArrival = false;
    };
    void Initialize(const Request& newRequest) { request = newRequest; }

    void OnUpdate() override;

protected:
    /// True when the chase has ended for that reason.
    bool InterruptIfTargetIsGone();

    Request request;
};

/// Goes to the place that lies some degrees further round the target. It cannot run on its own.
class GoAroundTargetAction : public MotorAction {
public:
    using MotorAction::MotorAction;

    struct Request {
        Vec3 targetPoint;
        /// 0 or less leaves the speed as it is.
        float speed = 0;
        bool curDistanceIsOrbitDistance = false;
        float orbitDistance = 0;
        float angle = 0;
    };
    void Initialize(const Request& newRequest) { request = newRequest; }

    void OnStart() override;
    void OnUpdate() override;

protected:
    Request request;
    Vec3 destination;
};

enum class GoThroughTargetType { Dash = 0, WalkOrRun = 1 };

/// Goes to a point and on beyond it. It cannot run on its own.
class GoThroughPointAction : public MotorAction {
public:
    using MotorAction::MotorAction;

    struct Request {
        Vec3 targetPoint;
        GoThroughTargetType motionType = GoThroughTargetType::Dash;
        float distanceAfterTarget = 0;
        /// 0 or less stands for the current speed.
        float speed = 0;
        bool canDashThroughObstacles = false;
        LayerMask obstaclesLayerMask;
    };
    void Initialize(const Request& newRequest) { request = newRequest; }

    void OnUpdate() override;

protected:
    Request request;
};

/// Turns the body about the up axis to face a target or a point.
class BodyLookAtTargetAction : public MotorAction {
public:
    using MotorAction::MotorAction;

    struct Request {
        Ref<SceneObject> targetTransform;
        /// Counts while there is no target.
        Vec3 targetPoint;
        /// 0 or less turns at once.
        float lookSpeed = 0;
        bool completeOnArrival = false;
    };
    void Initialize(const Request& newRequest) { request = newRequest; }

    void OnUpdate() override;

private:
    Request request;
};

}
