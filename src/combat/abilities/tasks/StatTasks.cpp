/*
 * Changes stats in two ways. The temporary stat tasks apply their operation once to the current
 * value, and nothing here takes it back. StatManipulatorNode instead adds a manipulator to the
 * actor's stats container in OnStart, stays Running, and removes it in OnEnd. Both rely on the
 * stat that StatTask loads at initialization and passes on to copies.
 */
#include "combat/abilities/tasks/StatTasks.h"

#include "combat/stats/StatsContainer.h"
#include "combat/stats/TemporaryStatsContainer.h"
#include "core/utilities/KHelper.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(StatTask) {
    ENGINE_FIELD(stat);
    ENGINE_FIELD(operation);
    ENGINE_FIELD(value);
}

// Loads the stat once; copies take over the loaded reference in InitializeCopy. A missing stat is
// reported here, and leaves curStat empty.
void StatTask::OnInitialize() {
    curStat = stat.Load();
    if (!curStat)
        ReportError("The stat is missing.");
}

void StatTask::InitializeCopy(const AbilityNode& original) {
    curStat = static_cast<const StatTask&>(original).curStat;
}

void StatTask::ChangeTemporaryStatOf(const Ref<PavroActor>& holder) const {
    const auto provider = holder.As<RPG::ITemporaryStatsContainerProvider>();
    if (auto* data = provider ? provider->TemporaryStatsContainer().GetTemporaryStatData(curStat) : nullptr)
        data->SetCurrentValue(KHelper::PerformOperationOnNumber(data->CurrentValue(), value.Evaluate(), operation));
}

ENGINE_DESCRIBE(StatManipulatorNode) {
    OfferNode(type, "Tasks/Stats/Stat Manipulator");
    ENGINE_FIELD(isExtra);
}

void StatManipulatorNode::OnInitialize() {
    // The base must run first, since it loads curStat. Without a stat, statsProvider stays empty,
    // which turns the later steps on the container into no-ops.
    Base::OnInitialize();
    manipulator = std::make_shared<ValueManipulator>(operation, 0.f, isExtra);
    statsProvider = curStat ? actor.As<RPG::IStatsContainerProvider>() : nullptr;

    value.CacheProperty();
    // Only a value that comes from a property can change while the task runs. The subscription
    // keeps the manipulator up to date between OnStart and OnEnd.
    if (auto* property = value.Property()) {
        property->EnableValueChangeSignal();
        property->OnValueChange()->Add(this, &StatManipulatorNode::ApplyValueChange);
    }
    // What a trigger will tell its branch cannot be read yet.
    if (value.MyTargetBlackboard() != TargetBlackboard::Secondary)
        ApplyValueChange();
}

void StatManipulatorNode::InitializeCopy(const AbilityNode& original) {
    Base::InitializeCopy(original);
    const auto& source = static_cast<const StatManipulatorNode&>(original);
    // The pointer is shared, not cloned, so a value set through one copy shows in all of them.
    // Copies do not subscribe to the property here; the original's listener updates the same
    // manipulator.
    manipulator = source.manipulator;
    statsProvider = source.statsProvider;
}

void StatManipulatorNode::ApplyValueChange() {
    // The new value must be in place before the recalculation, or the stat would be computed from
    // the old one.
    manipulator->value.SetValue(value.Evaluate());
    if (statsProvider)
        statsProvider->StatsContainer().ForceRecalculateStat(curStat);
}

void StatManipulatorNode::OnStart() {
    if (!statsProvider)
        return;
    // Evaluated again on each start, because a value from the secondary blackboard was skipped
    // during initialization.
    ApplyValueChange();
    statsProvider->StatsContainer().AddStatManipulator(curStat, manipulator, true);
}

void StatManipulatorNode::OnEnd() {
    if (statsProvider)
        statsProvider->StatsContainer().RemoveStatManipulator(curStat, manipulator, true);
}

ENGINE_DESCRIBE(TemporaryStatManipulatorNode) {
    OfferNode(type, "Tasks/Stats/Temporary Stat Manipulator");
    ENGINE_FIELD(target);
}

ENGINE_DESCRIBE(GroupTemporaryStatManipulatorNode) {
    OfferNode(type, "Tasks/Stats/Group Temporary Stat Manipulator");
    ENGINE_FIELD(targets);
}

void GroupTemporaryStatManipulatorNode::OnStart() {
    // A copy, since a listener of the stat may change the list.
    const std::vector<Ref<PavroActor>> group = targets.Value();
    // A single empty entry cancels the change for the whole group. The check is finished before
    // the first change, so the group is never left half done. An empty group passes it and changes
    // nothing.
    if (std::ranges::all_of(group, &Ref<PavroActor>::Get))
        for (const Ref<PavroActor>& member : group)
            ChangeTemporaryStatOf(member);
}

}
