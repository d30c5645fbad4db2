#pragma once

#include "core/Core.h"

namespace PavroKit {

enum class ConditionsGroupSatisfactionRequirement { All = 0, Any = 1, None = 2 };

inline constexpr std::string_view uninitializedConditionError =
    "Condition isn't initialized, please activate it before performing a check.";

/// A yes-or-no question about the running game. Ask it once with `Evaluate`, or set `OnSatisfied` and activate it:
/// it then reports once that it has become satisfied, and stops itself.
class Condition : public Engine::Described {
    ENGINE_TYPE(Condition, Engine::Described);

public:
    /// `Activate` does this the first time.
    void Initialize();
    void Activate(bool performCheck);
    void Deactivate();
    bool IsActive() const { return isActive; }

    /// Tests it now, active or not, and satisfies it when it holds.
    bool Check();
    void Satisfy();
    bool WasSatisfied() const { return isSatisfied; }

    /// Activates it with a check, and deactivates it again. Gives whether that satisfied it.
    bool Evaluate();

    const Callback<>& OnSatisfied() const { return onSatisfied; }
    void SetOnSatisfied(Callback<> callback) { onSatisfied = std::move(callback); }

protected:
    virtual void OnInitialize() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnSatisfy() {}
    virtual bool PerformCheck() = 0;

private:
    friend class ConditionsGroup;

    Callback<> onSatisfied;
    bool isInitialized = false;
    bool isActive = false;
    bool isSatisfied = false;
    bool checkPerformedOnActivation = false;
    bool isCountedByGroup = false;
};

/// Needs all, any or none of its conditions; an empty group holds.
class ConditionsGroup final : public Condition {
    ENGINE_TYPE(ConditionsGroup, Condition);

    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool PerformCheck() override;

    void OnChildSatisfied();
    std::span<const std::shared_ptr<Condition>> Members() const { return {conditions.data(), conditionsCount}; }

    ConditionsGroupSatisfactionRequirement satisfactionRequirement = ConditionsGroupSatisfactionRequirement::All;
    std::vector<std::shared_ptr<Condition>> conditions;

    std::size_t conditionsCount = 0;
};

/// A condition that can check itself on every frame while it is active.
class TickingCondition : public Condition {
    ENGINE_TYPE(TickingCondition, Condition);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Task CheckEveryFrame(CancellationToken token);

    bool activelyCheck = false;

    CancellationSource updateCTS;
};

}
