// The tasks that change stats.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"
#include "combat/stats/Stat.h"

namespace PavroKit {
class ValueManipulator;
}

namespace PavroKit::RPG {
class IStatsContainerProvider;
}

namespace PavroKit::CharacterControls {

/// One operation on one stat.
class StatTask : public AbilityTaskNode {
    ENGINE_TYPE(StatTask, AbilityTaskNode);

public:
    void OnDestroyed() override { stat.Release(); }

protected:
    void OnInitialize() override;
    void InitializeCopy(const AbilityNode& original) override;
    /// Does nothing for an actor that lacks that temporary stat.
    void ChangeTemporaryStatOf(const Ref<PavroActor>& holder) const;

    NumberOperation operation = NumberOperation::Add;
    BlackboardAdvancedFloatGetter value;

    Ref<RPG::Stat> curStat;

private:
    PavroAsset<RPG::Stat> stat;
};

/// Held: while it runs it is part of the actor's stat, and follows the property that `value` names. Copies share one
/// manipulator, so they do not add up.
class StatManipulatorNode final : public StatTask {
    ENGINE_TYPE(StatManipulatorNode, StatTask);

    void BindReferences() override { Bind(value); }
    void OnInitialize() override;
    void InitializeCopy(const AbilityNode& original) override;
    void OnStart() override;
    BTNodeState OnUpdate() override { return BTNodeState::Running; }
    void OnEnd() override;
    void ApplyValueChange();

    bool isExtra = false;

    std::shared_ptr<ValueManipulator> manipulator;
    Ref<RPG::IStatsContainerProvider> statsProvider;
};

class TemporaryStatManipulatorNode final : public StatTask {
    ENGINE_TYPE(TemporaryStatManipulatorNode, StatTask);

    void BindReferences() override { Bind(target, value); }
    void OnStart() override { ChangeTemporaryStatOf(target.Value()); }

    BlackboardActorGetter target;
};

/// Changes nobody unless every entry of its list, a `std::vector<Ref<PavroActor>>`, is an actor.
class GroupTemporaryStatManipulatorNode final : public StatTask {
    ENGINE_TYPE(GroupTemporaryStatManipulatorNode, StatTask);

    void BindReferences() override { Bind(targets, value); }
    void OnStart() override;

    BlackboardSystemObjectGetterOf<std::vector<Ref<PavroActor>>> targets;
};

}
