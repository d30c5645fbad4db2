#pragma once

#include "core/conditions/Condition.h"

namespace PavroKit {

class BlackboardCollection;
class PavroActor;

/// A test of a graph, made against one actor and its blackboards. It can be checked from its first activation on.
class BlackboardCondition : public Engine::Described {
    ENGINE_TYPE(BlackboardCondition, Engine::Described);

public:
    /// Before the first activation. A condition that is handed to another user later is initialized again.
    void SetDependencies(const Ref<PavroActor>& user, const BlackboardCollection* collection);

    /// `Activate` does this the first time.
    void Initialize();
    void Activate();
    void Deactivate();
    bool IsActive() const { return isActive; }

    bool Check();

protected:
    virtual void OnInitialize() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual bool PerformCheck() = 0;

    Ref<PavroActor> actor;
    const BlackboardCollection* blackboardCollection = nullptr;

private:
    bool isInitialized = false;
    bool isActive = false;
};

/// Needs all, any or none of its conditions; an empty group holds. A plain copy shares its children with the original.
class BlackboardConditionsGroup final : public BlackboardCondition {
    ENGINE_TYPE(BlackboardConditionsGroup, BlackboardCondition);

public:
    using Children = std::vector<std::shared_ptr<BlackboardCondition>>;

    /// Only those that are listed at the first activation take part.
    Children& Conditions() { return conditions; }
    bool IsEmpty() const { return conditions.empty(); }

private:
    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool PerformCheck() override;

    std::span<const Children::value_type> Members() const;

    ConditionsGroupSatisfactionRequirement satisfactionRequirement = ConditionsGroupSatisfactionRequirement::All;
    Children conditions;

    std::size_t conditionsCount = 0;
};

}
