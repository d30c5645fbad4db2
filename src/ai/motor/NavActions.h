// How an `AINavMotor` carries out each kind of action.
#pragma once

#include "ai/motor/AINavMotor.h"

namespace PavroKit::AI3::Motor {

template <class Kind>
class NavAction : public Kind {
public:
    explicit NavAction(AINavMotor& motor) : Kind(motor), navMotor(motor), navAgent(motor.NavAgent()) {}

protected:
    /// False while the navigation agent is disabled.
    bool HasArrived() const {
        return navAgent->IsEnabled() && navAgent->RemainingDistance() <= navAgent->StoppingDistance();
    }
    /// For the moves that bypass the navigation agent; 0 when it has no speed either.
    float TravelDuration(float distance, float requestedSpeed) const {
        const float speed = requestedSpeed > 0 ? requestedSpeed : navAgent->Speed();
        return speed > 0 ? distance / speed : 0;
    }

    AINavMotor& navMotor;
    Ref<Engine::NavAgent> navAgent;
};

/// A walk at a speed of its own, which follows the motor's multiplier until the action concludes.
template <class Kind>
class PacedNavAction : public NavAction<Kind> {
public:
    using NavAction<Kind>::NavAction;

protected:
    /// A speed of 0 or less leaves the pace to the motor.
    void HoldPace(std::string_view influenceId, float speed) {
        if (speed <= 0)
            return;
        pace = Pace{influenceId, speed};
        ApplyPace();
        this->navMotor.MovementSpeedMultiplierChange().Add(this, &PacedNavAction::ApplyPace);
    }

    void OnConclude() override {
        if (const auto held = std::exchange(pace, std::nullopt)) {
            this->navMotor.ResetAgentSpeed(held->influenceId);
            this->navMotor.MovementSpeedMultiplierChange().Remove(this);
        }
        this->navAgent->ResetPath();
    }

private:
    struct Pace {
        std::string_view influenceId;
        float speed;
    };

    void ApplyPace() {
        if (pace)
            this->navMotor.SetAgentSpeed(pace->influenceId, pace->speed * this->navMotor.MovementSpeedMultiplier());
    }

    std::optional<Pace> pace;
};

class NavGoToPointAction final : public NavAction<GoToPointAction> {
public:
    using NavAction::NavAction;

    void OnStart() override;
    void OnUpdate() override;

private:
    void OnConclude() override { navAgent->ResetPath(); }

    int startFrame = 0;
};

/// Plans its path anew in every frame.
class NavChaseTargetAction final : public PacedNavAction<ChaseTargetAction> {
public:
    using PacedNavAction::PacedNavAction;

    void OnStart() override { HoldPace("navChaseTargetAction", request.chaseSpeed); }
    void OnUpdate() override;

private:
    void OnConclude() override;
    bool IsPathWithinStoppingDistance() const;
    Routine CrossOffMeshLink(Vec3 end);

    Engine::NavPath path;
    RoutineHandle linkCrossing;
};

class NavGoAroundTargetAction final : public PacedNavAction<GoAroundTargetAction> {
public:
    using PacedNavAction::PacedNavAction;

    void OnStart() override;
    void OnUpdate() override;

private:
    int startFrame = 0;
};

/// A dash leaves the navigation mesh alone and slides in a straight line. A walk ignores the speed multiplier.
class NavGoThroughPointAction final : public NavAction<GoThroughPointAction> {
public:
    using NavAction::NavAction;

    void OnStart() override;
    void OnUpdate() override;

private:
    void OnConclude() override;
    bool IsDash() const { return request.motionType == GoThroughTargetType::Dash; }
    /// None when an obstacle stands before the target point.
    std::optional<Vec3> FindDestination() const;
    void UpdateDash();

    Vec3 destination;
    Vec3 startPosition;
    float startTime = 0;
    float dashDuration = 0;
};

/// Keeps the navigation agent from turning the body meanwhile.
class NavBodyLookAtTargetAction final : public NavAction<BodyLookAtTargetAction> {
public:
    using NavAction::NavAction;

    void OnStart() override;

private:
    void OnConclude() override { navAgent->SetUpdatesRotation(originalUpdateRotation); }

    bool originalUpdateRotation = true;
};

}
