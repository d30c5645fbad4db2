#pragma once

#include "core/influences/ControlReceiver.h"

namespace PavroKit::AI3::Motor {

class AIMotor;

/// One thing that a motor does over time. The motor owns it, and prepares it anew for every request of its kind.
class MotorAction : public Engine::Tracked {
public:
    explicit MotorAction(AIMotor& motor);

    virtual bool UseUpdate() const { return true; }
    virtual bool UseLateUpdate() const { return false; }
    virtual bool UseFixedUpdate() const { return false; }

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}

    void Complete();
    void Interrupt();

    /// Set by the category that runs it.
    Callback<> OnCompletion;

protected:
    virtual void OnComplete() {}
    virtual void OnInterrupt() {}
    /// After either of the two above.
    virtual void OnConclude() {}

    AIMotor& motor;
    SceneObject& motorTransform;
};

/// Runs at most one action at a time, and tells its requester how it ended.
///
/// Ids do not tell actions apart: the first is 1 and the later ones are 0. A requester knows from its callbacks
/// whether its action still runs.
class MotorActionCategory : public Engine::Tracked {
public:
    /// What a refused request gives, and what stands for any action in an interruption.
    static constexpr int noActionID = -1;

    MotorAction* ActiveAction() const { return activeAction; }
    bool CanAct() const { return !blockers.HasAnyController(); }

    /// `noActionID` when the category is blocked, or when the action ended as it started.
    int StartAction(MotorAction& action, Callback<> onComplete, Callback<> onInterrupt);
    void InterruptActiveAction(int actionId = noActionID);

    /// Interrupts the active action, and refuses new ones until every blocker is removed.
    void AddActionBlocker(std::string_view blockerId);
    void RemoveActionBlocker(std::string_view blockerId) { blockers.RemoveController(blockerId); }

private:
    void OnActiveActionComplete();
    MotorAction& ReleaseActiveAction();

    MotorAction* activeAction = nullptr;
    int activeActionID = 0;
    ControlReceiver blockers;
    Callback<> onActiveActionCompleted;
    Callback<> onActiveActionInterrupted;
};

}
