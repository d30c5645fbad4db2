#pragma once

#include "core/graph/blackboard/GraphBlackboard.h"

namespace PavroKit {

/// Where a getter or setter looks for its property.
enum class TargetBlackboard { None = 0, Internal = 1, External = 2, InternalOrExternal = 3, Secondary = 4 };

/// All that one user of a graph sees: its own blackboard, the shared ones, and its actor. It owns none of them, and
/// must stay where it is for as long as nodes are bound to it.
class BlackboardCollection : public PropertyLookups<BlackboardCollection> {
public:
    const Ref<PavroActor>& Actor() const { return actor; }
    GraphBlackboard* InternalBlackboard() const { return internalBlackboard; }

    void SetDependencies(Ref<PavroActor> owner) { actor = std::move(owner); }
    void SetInternalBlackboard(GraphBlackboard* blackboard) { internalBlackboard = blackboard; }
    void AddExternalBlackboard(GraphBlackboard& blackboard) { externalBlackboards.push_back(&blackboard); }

    /// External blackboards are searched in order and by name alone: an id means nothing outside its own blackboard.
    template <class T>
    GenericExposableProperty<T>* TryGetProperty(int nameHash, int internalPropertyID, TargetBlackboard target) const {
        using enum TargetBlackboard;
        if (internalBlackboard && (target == Internal || target == InternalOrExternal))
            if (auto* property = internalBlackboard->TryGetProperty<T>(nameHash, internalPropertyID))
                return property;
        if (target == External || target == InternalOrExternal)
            for (GraphBlackboard* external : externalBlackboards)
                if (auto* property = external->TryGetProperty<T>(nameHash))
                    return property;
        return nullptr;
    }

private:
    GraphBlackboard* internalBlackboard = nullptr;
    std::vector<GraphBlackboard*> externalBlackboards;
    Ref<PavroActor> actor;
};

}
