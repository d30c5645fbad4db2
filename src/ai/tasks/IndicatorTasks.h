// The tasks that telegraph an attack on the ground. One shows an indicator and keeps it in an object property, where
// the others find it to move it or to start its charge.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"
#include "core/graph/references/BlackboardSetters.h"

namespace PavroKit {
class AttackIndicator;
struct AttackIndicatorData;
class CircleAttackIndicator;
class LineAttackIndicator;
class RectAttackIndicator;
}

namespace PavroKit::AI3 {

/// Shows an indicator of the scene's handler for as long as it runs.
class ShowIndicatorTask : public HeldTask {
    ENGINE_TYPE(ShowIndicatorTask, HeldTask);

protected:
    ShowIndicatorTask() = default;

    template <class Indicator>
    void Show(const AttackIndicatorData& data);

    BlackboardObjectSetter storageProperty;

private:
    void OnEnd() final;

    Ref<AttackIndicator> attackIndicator;
};

class CircleAtTargetTask final : public ShowIndicatorTask {
    ENGINE_TYPE(CircleAtTargetTask, ShowIndicatorTask);

    void OnInitialize() override { Bind(target, diameter, storageProperty); }
    void OnStart() override;

    BlackboardDynamicPointGetter target;
    BlackboardDynamicFloatGetter diameter{3};
};

class LineThroughTargetTask final : public ShowIndicatorTask {
    ENGINE_TYPE(LineThroughTargetTask, ShowIndicatorTask);

    void OnInitialize() override { Bind(startPoint, target, width, extraLength, storageProperty); }
    void OnStart() override;

    BlackboardDynamicPointGetter startPoint;
    BlackboardDynamicPointGetter target;
    BlackboardDynamicFloatGetter width{0.25f};
    BlackboardDynamicFloatGetter extraLength{2};
};

/// A level lane from the agent through the target.
class RectThroughTargetTask final : public ShowIndicatorTask {
    ENGINE_TYPE(RectThroughTargetTask, ShowIndicatorTask);

    void OnInitialize() override { Bind(target, width, distanceAfterTarget, storageProperty); }
    void OnStart() override;

    BlackboardDynamicPointGetter target;
    BlackboardDynamicFloatGetter width{1};
    BlackboardDynamicFloatGetter distanceAfterTarget{2};
};

/// Starts the charge, which then runs by itself.
class ChargeAttackIndicatorTask final : public InstantTask {
    ENGINE_TYPE(ChargeAttackIndicatorTask, InstantTask);

    void OnInitialize() override { Bind(indicator, chargeDuration); }
    void OnStart() override;

    BlackboardObjectGetter indicator;
    BlackboardDynamicFloatGetter chargeDuration{2};
};

/// Keeps a circle on a point. Succeeds when there is no circle at its start.
class CircleAtTargetUpdateTask final : public TaskNode {
    ENGINE_TYPE(CircleAtTargetUpdateTask, TaskNode);

    void OnInitialize() override { Bind(circleIndicator, targetPosition); }
    void OnStart() override;
    BTNodeState OnUpdate() override;

    BlackboardObjectSetter circleIndicator;
    BlackboardDynamicPointGetter targetPosition;

    Ref<CircleAttackIndicator> indicator;
};

/// Keeps a line between two points, and waits for one if there is none yet.
class LineThroughTargetUpdateTask final : public TaskNode {
    ENGINE_TYPE(LineThroughTargetUpdateTask, TaskNode);

    void OnInitialize() override { Bind(startPoint, target, extraLength, attackIndicator); }
    void OnStart() override { activeAttackIndicator = nullptr; }
    BTNodeState OnUpdate() override;

    BlackboardDynamicPointGetter startPoint;
    BlackboardDynamicPointGetter target;
    BlackboardDynamicFloatGetter extraLength{2};
    BlackboardObjectGetter attackIndicator;

    Ref<LineAttackIndicator> activeAttackIndicator;
};

/// Refreshes the lane that it finds at its start in every tick, and runs until it is reset.
class RectUpdateTask : public TaskNode {
    ENGINE_TYPE(RectUpdateTask, TaskNode);

protected:
    virtual void Refresh(RectAttackIndicator& lane) = 0;

    BlackboardObjectGetter attackIndicator;

private:
    void OnStart() final;
    BTNodeState OnUpdate() final;

    Ref<RectAttackIndicator> activeAttackIndicator;
};

/// Moves the lane's start, and leaves its end.
class RectStartPointUpdateTask final : public RectUpdateTask {
    ENGINE_TYPE(RectStartPointUpdateTask, RectUpdateTask);

    void OnInitialize() override { Bind(startPoint, attackIndicator); }
    void Refresh(RectAttackIndicator& lane) override;

    bool startPointIsThisAgent = false;
    BlackboardDynamicPointGetter startPoint;
};

/// Keeps the lane's start at the agent and its length beyond the target, but leaves its direction.
class RectThroughTargetUpdateTask final : public RectUpdateTask {
    ENGINE_TYPE(RectThroughTargetUpdateTask, RectUpdateTask);

    void OnInitialize() override { Bind(target, distanceAfterTarget, attackIndicator); }
    void Refresh(RectAttackIndicator& lane) override;

    BlackboardDynamicPointGetter target;
    BlackboardDynamicFloatGetter distanceAfterTarget{2};
};

}
