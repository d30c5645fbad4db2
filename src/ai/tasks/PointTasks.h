// The tasks that work out a point for later tasks, or test the way to one.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"
#include "core/graph/references/BlackboardSetters.h"

namespace PavroKit::AI3 {

/// Where an actor will be if its rigid body keeps its velocity.
class GetActorFuturePosition final : public InstantTask {
    ENGINE_TYPE(GetActorFuturePosition, InstantTask);

    void OnInitialize() override { Bind(target, positionAfter, resultDestination); }
    void OnStart() override;

    BlackboardActorGetter target;
    /// In seconds.
    BlackboardDynamicFloatGetter positionAfter;
    BlackboardVector3Setter resultDestination;
};

/// The point that lies some degrees further round the target than the agent does.
class GetPointAroundTargetTask final : public InstantTask {
    ENGINE_TYPE(GetPointAroundTargetTask, InstantTask);

    void OnInitialize() override { Bind(target, orbitRadius, orbitAngle, resultDestination); }
    void OnStart() override;

    BlackboardDynamicPointGetter target;
    BlackboardDynamicFloatGetter orbitRadius{6};
    BlackboardDynamicFloatGetter orbitAngle{30};
    BlackboardVector3Setter resultDestination;
};

class GetTargetPoint final : public InstantTask {
    ENGINE_TYPE(GetTargetPoint, InstantTask);

    void OnInitialize() override { Bind(target, offset, resultDestination); }
    void OnStart() override { resultDestination.SetValue(target.Value() + offset.Value()); }

    BlackboardDynamicPointGetter target;
    BlackboardVector3Getter offset;
    BlackboardVector3Setter resultDestination;
};

/// The nearest point of the navigation mesh, or the point itself when none is in reach.
class SamplePointOnNavMeshTask final : public InstantTask {
    ENGINE_TYPE(SamplePointOnNavMeshTask, InstantTask);

    void OnInitialize() override { Bind(point, maxSearchDistance, resultDestination, areaMask); }
    void OnStart() override;

    BlackboardDynamicPointGetter point;
    BlackboardFloatGetter maxSearchDistance{5};
    BlackboardVector3Setter resultDestination;
    BlackboardDynamicIntGetter areaMask{1};
};

/// Succeeds when the line from the agent to a point is clear, or with `succeedOnCollision` when it is not.
class LinecastToPointTask final : public TaskNode {
    ENGINE_TYPE(LinecastToPointTask, TaskNode);

    void OnInitialize() override { Bind(point, offest, succeedOnCollision); }
    BTNodeState OnUpdate() override;

    BlackboardDynamicPointGetter point;
    /// Added to both ends.
    BlackboardVector3Getter offest;
    BlackboardBoolGetter succeedOnCollision;
    PavroLayerMask collisionLayers;
};

}
