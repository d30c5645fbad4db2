#pragma once

#include "ai/motor/ActionKinds.h"
#include "combat/motor/CharacterMotor.h"

namespace PavroKit::AI3 {
class AIAgent;
}

namespace PavroKit::AI3::Motor {

/// Moves and turns an agent through actions, one at a time in each category. They run whether or not the motor plays.
class AIMotor : public CharacterControls::CharacterMotor {
    ENGINE_TYPE(AIMotor, CharacterControls::CharacterMotor);

public:
    enum class ActionCategories { MainMovement = 0, MainRotation = 1, Displacement = 2 };

    static constexpr int noActionID = MotorActionCategory::noActionID;

    // Each request interrupts what its category runs. It gives the id of its action, or `noActionID` when it was
    // refused or is over already.

    int GoToPoint(Vec3 destination, Callback<> onComplete = nullptr, Callback<> onInterruption = nullptr);
    int ChaseTarget(const ChaseTargetAction::Request& request, Callback<> onComplete = nullptr,
                    Callback<> onInterruption = nullptr);
    int GoToPointAroundTarget(const GoAroundTargetAction::Request& request, Callback<> onComplete = nullptr,
                              Callback<> onInterruption = nullptr);
    int GoThroughPoint(const GoThroughPointAction::Request& request, Callback<> onComplete = nullptr,
                       Callback<> onInterruption = nullptr);
    int BodyLookAtTarget(const BodyLookAtTargetAction::Request& request, Callback<> onComplete = nullptr,
                         Callback<> onInterruption = nullptr);

    /// `noActionID` stops whichever action runs.
    void StopAction(int actionId, ActionCategories category);
    void InterruptCategoryActiveAction(ActionCategories category) { StopAction(noActionID, category); }
    bool CanCategoryAct(ActionCategories category) const;

    /// Clears the category; false when it is blocked.
    bool PrepareCategoryForNewAction(ActionCategories category);
    int StartAction(ActionCategories category, MotorAction& action, Callback<> onComplete, Callback<> onInterrupt);
    /// Made when it is first asked for.
    MotorActionCategory& Category(ActionCategories category);

protected:
    void OnCreated() override;
    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void PhysicsUpdate() override;
    void OnDisabled() override;

    // This motor's action of each kind; none when it is unable to act.
    virtual GoToPointAction* GetGoToPointAction() = 0;
    virtual ChaseTargetAction* GetChaseTargetAction() = 0;
    virtual GoAroundTargetAction* GetGoAroundTargetAction() = 0;
    virtual GoThroughPointAction* GetGoThroughPointAction() = 0;
    virtual BodyLookAtTargetAction* GetBodyLookAtTargetAction() = 0;

    Ref<AIAgent> agent;

private:
    struct CategoryEntry {
        ActionCategories key;
        std::unique_ptr<MotorActionCategory> category;
    };

    template <class Action>
    int Request(ActionCategories category, Action* action, const typename Action::Request& request,
                Callback<> onComplete, Callback<> onInterruption);
    template <auto isWanted, auto step>
    void TickActions();
    MotorActionCategory* FindCategory(ActionCategories category) const;

    /// In the order in which they were made.
    std::vector<CategoryEntry> allMotorActionCategories;
};

}
